#include "platform/pos/Port.h"
#include "platform/pos/PosError.h"
#include "platform/text/Cp1252.h"
#include "platform/text/SystemError.h"

#include <cerrno>
#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace fv::pos {

namespace {

constexpr int kConnectTimeoutMs = 3000;

class TcpPort : public Port {
public:
  TcpPort(const std::string& host, int port) : name_("TCP:" + host + ":" + std::to_string(port)) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* list = nullptr;
    int rc = ::getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &list);
    if (rc != 0) throw PosError(refusal() + resolverErrorText(rc));
    std::string reason = systemErrorText(ETIMEDOUT);
    for (addrinfo* a = list; a && fd_ < 0; a = a->ai_next) {
      int fd =
          ::socket(a->ai_family, a->ai_socktype | SOCK_CLOEXEC | SOCK_NONBLOCK, a->ai_protocol);
      if (fd < 0) continue;
      if (connectWithin(fd, a) == 0)
        fd_ = fd;
      else {
        reason = systemErrorText(errno);
        ::close(fd);
      }
    }
    ::freeaddrinfo(list);
    if (fd_ < 0) throw PosError(refusal() + reason);
  }
  ~TcpPort() override {
    if (fd_ >= 0) ::close(fd_);
  }

  void write(std::string_view bytes) override {
    if (!writeAll(fd_, bytes))
      throw PosError(cp1252("Falha ao escrever na porta ") + name_ + ": " + systemErrorText(errno));
  }
  bool twoWay() const override { return true; }
  int readByte(int timeoutMs) override { return readByteWithin(fd_, timeoutMs); }
  void discardInput() override {
    while (readByteWithin(fd_, 0) >= 0) {
    }
  }

private:
  std::string refusal() const { return cp1252("Não foi possível abrir a porta ") + name_ + ": "; }

  static int connectWithin(int fd, const addrinfo* a) {
    if (::connect(fd, a->ai_addr, a->ai_addrlen) == 0) return 0;
    if (errno != EINPROGRESS) return -1;
    pollfd p{fd, POLLOUT, 0};
    if (::poll(&p, 1, kConnectTimeoutMs) <= 0) {
      errno = ETIMEDOUT;
      return -1;
    }
    int err = 0;
    socklen_t len = sizeof err;
    ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &err, &len);
    errno = err;
    return err == 0 ? 0 : -1;
  }

  std::string name_;
  int fd_ = -1;
};

} // namespace

std::unique_ptr<Port> openTcpPort(const std::string& host, int port) {
  return std::make_unique<TcpPort>(host, port);
}

} // namespace fv::pos
