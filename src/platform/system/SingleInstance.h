#pragma once
// One running instance per user, whatever the face: an exclusive lock on a file in the
// user's runtime folder, held until the process ends.
#include <filesystem>

namespace fv::sys {

class SingleInstance {
public:
  SingleInstance();
  ~SingleInstance();
  SingleInstance(const SingleInstance&) = delete;
  SingleInstance& operator=(const SingleInstance&) = delete;

  // True when this process now holds the lock; false when another instance does.
  bool acquire();
  const std::filesystem::path& lockPath() const { return path_; }

private:
  std::filesystem::path path_;
  int fd_ = -1;
};

// $XDG_RUNTIME_DIR/forcavendas.lock, else /tmp/forcavendas-<uid>.lock.
std::filesystem::path instanceLockPath();

} // namespace fv::sys
