#pragma once
// A MariaDB server of the test's own, started by scripts/test-db in its own folder and
// stopped at the end: for the tests that stop or restart the server, which must never do
// that to the one the other tests share.
#include "platform/db/Connection.h"
#include "support/TempDir.h"

namespace fvtest {

class PrivateServer {
public:
  PrivateServer(); // throws std::runtime_error when it does not start
  ~PrivateServer();
  PrivateServer(const PrivateServer&) = delete;
  PrivateServer& operator=(const PrivateServer&) = delete;

  // Where it listens (loopback port, root and its password).
  const fv::db::ConnectionParams& params() const { return params_; }
  void pause();  // the server process stopped, its data kept
  void resume(); // started again on the same data and port
  void restart() { pause(), resume(); }

private:
  void script(const char* verb);

  TempDir dir_;
  fv::db::ConnectionParams params_;
};

} // namespace fvtest
