#include "platform/files/PrivateFile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fv::files {

namespace fs = std::filesystem;

namespace {

constexpr mode_t kOwnerOnly = S_IRUSR | S_IWUSR;

[[noreturn]] void fail(const char* what, const fs::path& path, int error) {
  throw fs::filesystem_error(what, path, std::error_code(error, std::generic_category()));
}

// Opens the file for writing, created or emptied, owner-only even when it was there.
int openPrivate(const fs::path& path) {
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, kOwnerOnly);
  if (fd < 0) fail("Cannot create the file", path, errno);
  if (::fchmod(fd, kOwnerOnly) != 0) {
    const int error = errno;
    ::close(fd);
    fail("Cannot restrict the file to its owner", path, error);
  }
  return fd;
}

void writeAll(int fd, const char* data, size_t size, const fs::path& path) {
  while (size > 0) {
    ssize_t n = ::write(fd, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) fail("Cannot write the file", path, errno);
    data += n;
    size -= static_cast<size_t>(n);
  }
}

void closeChecked(int fd, const fs::path& path) {
  // A full disk may only show when the file is closed.
  if (::close(fd) != 0) fail("Cannot write the file", path, errno);
}

} // namespace

void forcePrivateDirectories(const fs::path& folder) {
  fs::path made;
  for (const fs::path& part : folder) {
    made /= part;
    if (::mkdir(made.c_str(), S_IRWXU) == 0 || errno == EEXIST) continue;
    fail("Unable to create directory", made, errno);
  }
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) fail("Unable to create directory", folder, ENOTDIR);
}

void copyPrivateFile(const fs::path& from, const fs::path& to) {
  int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) fail("Cannot open the file", from, errno);
  int out = -1;
  try {
    out = openPrivate(to);
    char buffer[65536];
    for (;;) {
      ssize_t n = ::read(in, buffer, sizeof buffer);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) fail("Cannot read the file", from, errno);
      if (n == 0) break;
      writeAll(out, buffer, static_cast<size_t>(n), to);
    }
    const int o = out;
    out = -1;
    closeChecked(o, to);
  } catch (...) {
    if (out >= 0) ::close(out);
    ::close(in);
    throw;
  }
  ::close(in);
}

void writePrivateFile(const fs::path& path, const std::string& bytes) {
  int fd = openPrivate(path);
  try {
    writeAll(fd, bytes.data(), bytes.size(), path);
  } catch (...) {
    ::close(fd);
    throw;
  }
  closeChecked(fd, path);
}

} // namespace fv::files
