#include "support/CuttingProxy.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

namespace fvtest {

namespace {

sockaddr_in loopback(unsigned port) {
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(static_cast<uint16_t>(port));
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  return a;
}

} // namespace

CuttingProxy::CuttingProxy(unsigned serverPort, size_t cutAfter) {
  listener_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in a = loopback(0);
  socklen_t len = sizeof a;
  if (listener_ < 0 || bind(listener_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 ||
      listen(listener_, 4) != 0 ||
      getsockname(listener_, reinterpret_cast<sockaddr*>(&a), &len) != 0)
    throw std::runtime_error("proxy: cannot listen on the loopback");
  port_ = ntohs(a.sin_port);
  thread_ = std::thread([=, this] { relay(serverPort, cutAfter); });
}

CuttingProxy::~CuttingProxy() {
  stop_ = true;
  shutdown(listener_, SHUT_RDWR);
  thread_.join();
  close(listener_);
}

void CuttingProxy::relay(unsigned serverPort, size_t cutAfter) {
  pollfd waiting{listener_, POLLIN, 0};
  while (!stop_ && poll(&waiting, 1, 100) == 0) {
  }
  if (stop_) return;
  int client = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
  int server = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in a = loopback(serverPort);
  if (client < 0 || server < 0 || connect(server, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
    if (client >= 0) close(client);
    if (server >= 0) close(server);
    return;
  }
  size_t fromServer = 0;
  char buffer[4096];
  while (!stop_) {
    pollfd p[2] = {{client, POLLIN, 0}, {server, POLLIN, 0}};
    if (poll(p, 2, 100) <= 0) continue;
    if (p[0].revents) {
      ssize_t n = read(client, buffer, sizeof buffer);
      if (n <= 0 || write(server, buffer, static_cast<size_t>(n)) != n) break;
    }
    if (p[1].revents) {
      ssize_t n = read(server, buffer, sizeof buffer);
      if (n <= 0) break;
      size_t pass = std::min(static_cast<size_t>(n), cutAfter - fromServer);
      if (pass > 0 && write(client, buffer, pass) != static_cast<ssize_t>(pass)) break;
      fromServer += pass;
      if (fromServer >= cutAfter) break;
    }
  }
  // An abrupt end: a reset, not an orderly close.
  linger hard{1, 0};
  setsockopt(client, SOL_SOCKET, SO_LINGER, &hard, sizeof hard);
  close(client);
  close(server);
}

} // namespace fvtest
