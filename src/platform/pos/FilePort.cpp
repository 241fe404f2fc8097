#include "platform/files/PublishedFile.h"
#include "platform/pos/Port.h"
#include "platform/pos/PosError.h"
#include "platform/text/Cp1252.h"
#include "platform/text/SystemError.h"

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace fv::pos {

namespace {

// A printer device such as /dev/lp0 or /dev/usb/lp0: it must be there; writing to it
// prints.
class DevicePort : public Port {
public:
  DevicePort(const std::string& device, const std::string& label) : label_(label) {
    fd_ = ::open(device.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    if (fd_ < 0)
      throw PosError(cp1252("Não foi possível abrir a porta ") + label_ + ": " +
                     systemErrorText(errno));
  }
  ~DevicePort() override { ::close(fd_); }

  void write(std::string_view bytes) override {
    if (!writeAll(fd_, bytes))
      throw PosError(cp1252("Falha ao escrever na porta ") + label_ + ": " +
                     systemErrorText(errno));
  }

private:
  std::string label_;
  int fd_ = -1;
};

// A file that gathers the jobs one after the other, as a printer would print them. A job
// is added whole when it ends, or not at all.
class FilePort : public WholeJobPort {
public:
  explicit FilePort(const std::string& path) : path_(path) {
    const std::filesystem::path folder = path_.parent_path();
    if (::access(folder.c_str(), W_OK | X_OK) != 0)
      throw PosError(cp1252("Não foi possível abrir a porta ") + path + cp1252(": a pasta ") +
                     folder.string() + cp1252(" não aceita o arquivo: ") + systemErrorText(errno));
  }

private:
  void deliver(const std::string& job) override {
    try {
      files::appendPublished(path_, job);
    } catch (const std::runtime_error& e) {
      throw PosError(e.what()); // "Não foi possível gravar <file>: <reason>"
    }
  }

  std::filesystem::path path_;
};

} // namespace

std::unique_ptr<Port> openDevicePort(const std::string& device, const std::string& label) {
  return std::make_unique<DevicePort>(device, label);
}

std::unique_ptr<Port> openFilePort(const std::string& path) {
  // What is there and is no regular file (a pipe, a device) cannot be replaced: it is
  // written as a device is.
  struct stat present {};
  if (::stat(path.c_str(), &present) == 0 && !S_ISREG(present.st_mode))
    return openDevicePort(path, path);
  return std::make_unique<FilePort>(path);
}

} // namespace fv::pos
