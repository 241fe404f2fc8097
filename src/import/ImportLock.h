#pragma once
// One importer per ERP database at a time, whichever workstation runs it: a server-side
// named lock held for the whole run. The server drops it when the connection dies.
#include "platform/db/Connection.h"

#include <stdexcept>
#include <string>

namespace fv::importacao {

// The connection was lost and another workstation holds the lock now: this run stops.
class LockLost : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

class ImportLock {
public:
  // Waits up to `seconds` for the lock of the connection's database.
  ImportLock(db::Connection& con, int seconds);
  ~ImportLock();
  ImportLock(const ImportLock&) = delete;
  ImportLock& operator=(const ImportLock&) = delete;

  bool held() const { return held_; }
  // Takes the lock again on a connection made anew (the server dropped it with the old one).
  // Throws LockLost when another workstation took it meanwhile.
  void retake(int seconds);

private:
  db::Connection& con_;
  std::string name_; // as an SQL literal
  bool held_ = false;
};

} // namespace fv::importacao
