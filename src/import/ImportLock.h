#pragma once
// One importer per ERP database at a time, whichever workstation runs it: a server-side
// named lock held for the whole run. The server drops it when the connection dies.
#include "platform/db/Connection.h"

#include <string>

namespace fv::importacao {

class ImportLock {
public:
  // Waits up to `seconds` for the lock of the connection's database.
  ImportLock(db::Connection& con, int seconds);
  ~ImportLock();
  ImportLock(const ImportLock&) = delete;
  ImportLock& operator=(const ImportLock&) = delete;

  bool held() const { return held_; }

private:
  db::Connection& con_;
  std::string name_; // as an SQL literal
  bool held_ = false;
};

} // namespace fv::importacao
