#include "platform/pos/Port.h"

#include <cerrno>
#include <poll.h>
#include <unistd.h>

namespace fv::pos {

std::unique_ptr<Port> openPort(const PortAddress& a, const SerialParams& params,
                               const std::string& jobTitle) {
  switch (a.kind) {
  case PortKind::Serial:
    return openSerialPort(a.target, params, portLabel(a));
  case PortKind::Tcp:
    return openTcpPort(a.target, a.tcpPort);
  case PortKind::Cups:
    return openCupsPort(a.target, jobTitle);
  case PortKind::Device:
    return openDevicePort(a.target, portLabel(a));
  case PortKind::File:
    break;
  }
  return openFilePort(a.target);
}

bool writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno == EAGAIN) {
      pollfd p{fd, POLLOUT, 0};
      if (::poll(&p, 1, 10000) <= 0) return false;
      continue;
    }
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

int readByteWithin(int fd, int timeoutMs) {
  pollfd p{fd, POLLIN, 0};
  int r;
  do {
    r = ::poll(&p, 1, timeoutMs);
  } while (r < 0 && errno == EINTR);
  if (r <= 0 || !(p.revents & POLLIN)) return -1;
  unsigned char b;
  return ::read(fd, &b, 1) == 1 ? b : -1;
}

} // namespace fv::pos
