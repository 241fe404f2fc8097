#include "platform/system/SingleInstance.h"

#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <unistd.h>

namespace fv::sys {

std::filesystem::path instanceLockPath() {
  if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime)
    return std::filesystem::path(runtime) / "forcavendas.lock";
  return std::filesystem::path("/tmp") / ("forcavendas-" + std::to_string(getuid()) + ".lock");
}

SingleInstance::SingleInstance() : path_(instanceLockPath()) {}

SingleInstance::~SingleInstance() {
  if (fd_ >= 0) close(fd_); // the lock goes with the descriptor
}

bool SingleInstance::acquire() {
  if (fd_ >= 0) return true;
  int fd = open(path_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) return true; // no lock folder: nothing to guard with, let the program run
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    close(fd);
    return false;
  }
  fd_ = fd;
  std::string pid = std::to_string(getpid()) + "\n";
  if (ftruncate(fd_, 0) == 0) (void)!write(fd_, pid.data(), pid.size());
  return true;
}

} // namespace fv::sys
