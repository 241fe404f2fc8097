#include "platform/pos/Port.h"
#include "platform/pos/PosError.h"
#include "platform/text/Cp1252.h"
#include "platform/text/SystemError.h"

#include <cerrno>
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

namespace fv::pos {

namespace {

speed_t speedOf(int baud) {
  switch (baud) {
  case 1200:
    return B1200;
  case 2400:
    return B2400;
  case 4800:
    return B4800;
  case 19200:
    return B19200;
  case 38400:
    return B38400;
  case 57600:
    return B57600;
  case 115200:
    return B115200;
  default:
    return B9600;
  }
}

tcflag_t sizeOf(int bits) {
  switch (bits) {
  case 5:
    return CS5;
  case 6:
    return CS6;
  case 7:
    return CS7;
  default:
    return CS8;
  }
}

class SerialPort : public Port {
public:
  SerialPort(const std::string& device, const SerialParams& p, const std::string& label)
      : label_(label) {
    fd_ = ::open(device.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd_ < 0) fail("abrir a");
    termios t{};
    if (::tcgetattr(fd_, &t) != 0) fail("configurar a");
    ::cfmakeraw(&t);
    ::cfsetispeed(&t, speedOf(p.baud));
    ::cfsetospeed(&t, speedOf(p.baud));
    t.c_cflag = (t.c_cflag & ~(CSIZE | PARENB | PARODD | CSTOPB | CRTSCTS)) | sizeOf(p.dataBits) |
                CLOCAL | CREAD;
    if (p.parity != 'N') t.c_cflag |= PARENB | (p.parity == 'O' ? PARODD : 0);
    if (p.stopBits == 2) t.c_cflag |= CSTOPB;
    if (p.flow == Flow::RtsCts) t.c_cflag |= CRTSCTS;
    t.c_iflag &= ~(IXON | IXOFF | IXANY);
    if (p.flow == Flow::XonXoff) t.c_iflag |= IXON | IXOFF;
    if (::tcsetattr(fd_, TCSANOW, &t) != 0) fail("configurar a");
  }
  ~SerialPort() override {
    if (fd_ >= 0) ::close(fd_);
  }

  void write(std::string_view bytes) override {
    if (!writeAll(fd_, bytes)) fail("escrever na");
    ::tcdrain(fd_);
  }
  bool twoWay() const override { return true; }
  int readByte(int timeoutMs) override { return readByteWithin(fd_, timeoutMs); }
  void discardInput() override { ::tcflush(fd_, TCIFLUSH); }

private:
  [[noreturn]] void fail(const char* what) {
    std::string reason = systemErrorText(errno);
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    throw PosError(cp1252("Não foi possível ") + what + " porta " + label_ + ": " + reason);
  }

  std::string label_;
  int fd_ = -1;
};

} // namespace

std::unique_ptr<Port> openSerialPort(const std::string& device, const SerialParams& params,
                                     const std::string& label) {
  return std::make_unique<SerialPort>(device, params, label);
}

} // namespace fv::pos
