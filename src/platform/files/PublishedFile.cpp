#include "platform/files/PublishedFile.h"

#include "platform/files/TextFile.h"
#include "platform/text/Cp1252.h"
#include "platform/text/SystemError.h"

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <stdexcept>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace fv::files {

namespace fs = std::filesystem;

namespace {

[[noreturn]] void fail(const fs::path& target, int error) {
  throw std::runtime_error(cp1252("Não foi possível gravar ") + target.string() + ": " +
                           systemErrorText(error));
}

bool writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

void writeInPlace(const fs::path& target, std::string_view bytes) {
  const int fd = ::open(target.c_str(), O_WRONLY | O_CLOEXEC);
  if (fd < 0) fail(target, errno);
  const bool written = writeAll(fd, bytes);
  const int error = errno;
  if (::close(fd) != 0 && written) fail(target, errno);
  if (!written) fail(target, error);
}

// A name of our own in the target's folder, so that the rename stays on one file system.
int createTemporary(const fs::path& target, fs::path& temporary) {
  static std::atomic<unsigned> counter{0};
  for (int attempt = 0;; ++attempt) {
    temporary = target;
    temporary += "." + std::to_string(::getpid()) + "-" + std::to_string(counter++) + ".tmp";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST || attempt > 100) return fd;
  }
}

} // namespace

void publishFile(const fs::path& target, std::string_view bytes) {
  struct stat present {};
  const bool exists = ::stat(target.c_str(), &present) == 0;
  if (exists && S_ISDIR(present.st_mode)) fail(target, EISDIR);
  if (exists && !S_ISREG(present.st_mode)) return writeInPlace(target, bytes);

  fs::path temporary;
  const int fd = createTemporary(target, temporary);
  if (fd < 0 && errno == ENOENT)
    throw std::runtime_error(cp1252("Não foi possível gravar ") + target.string() + ": " +
                             systemErrorText(ENOENT, cp1252("a pasta ") +
                                                         target.parent_path().string() +
                                                         cp1252(" não existe")));
  if (fd < 0) fail(target, errno);
  int error = 0;
  if (exists && ::fchmod(fd, present.st_mode & 07777) != 0) error = errno;
  if (!error && !writeAll(fd, bytes)) error = errno;
  if (!error && ::fdatasync(fd) != 0) error = errno;
  // A full disk may only show when the file is closed.
  if (::close(fd) != 0 && !error) error = errno;
  if (!error && ::rename(temporary.c_str(), target.c_str()) != 0) error = errno;
  if (error) {
    ::unlink(temporary.c_str());
    fail(target, error);
  }
}

void appendPublished(const fs::path& target, std::string_view bytes) {
  std::string whole;
  std::error_code ec;
  if (fs::is_regular_file(target, ec)) {
    auto present = readWholeFile(target);
    if (!present) fail(target, errno);
    whole = std::move(*present);
  }
  whole.append(bytes);
  publishFile(target, whole);
}

} // namespace fv::files
