#include "platform/pos/Port.h"
#include "platform/pos/PosError.h"
#include "platform/text/Cp1252.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace fv::pos {

namespace {

// A printer device such as /dev/usb/lp0, or a file that gathers the jobs one after the
// other (appended, as a printer would print them).
class FilePort : public Port {
public:
  explicit FilePort(const std::string& path) : path_(path) {
    fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd_ < 0)
      throw PosError(cp1252("Não foi possível abrir a porta ") + path_ + ": " +
                     std::strerror(errno));
  }
  ~FilePort() override { ::close(fd_); }

  void write(std::string_view bytes) override {
    if (!writeAll(fd_, bytes))
      throw PosError(cp1252("Falha ao escrever na porta ") + path_ + ": " + std::strerror(errno));
  }

private:
  std::string path_;
  int fd_ = -1;
};

} // namespace

std::unique_ptr<Port> openFilePort(const std::string& path) {
  return std::make_unique<FilePort>(path);
}

} // namespace fv::pos
