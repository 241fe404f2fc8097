#pragma once
// A loopback TCP relay to a server that cuts the connection abruptly (no goodbye from the
// server, as when the network or the server's machine goes) once the server has sent a
// given number of bytes.
#include <atomic>
#include <cstddef>
#include <thread>

namespace fvtest {

class CuttingProxy {
public:
  // Relays one connection to 127.0.0.1:`serverPort`; cuts it after the server sent
  // `cutAfter` bytes.
  CuttingProxy(unsigned serverPort, size_t cutAfter);
  ~CuttingProxy();
  CuttingProxy(const CuttingProxy&) = delete;
  CuttingProxy& operator=(const CuttingProxy&) = delete;

  unsigned port() const { return port_; }

private:
  void relay(unsigned serverPort, size_t cutAfter);

  int listener_ = -1;
  unsigned port_ = 0;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

} // namespace fvtest
