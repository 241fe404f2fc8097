/*
 * Holds the server-side named lock for the run: the constructor waits up to `seconds` for it,
 * retake asks for it again after a reconnect, and the destructor frees it only while it is held.
 */
#include "import/ImportLock.h"

#include "platform/db/Query.h"
#include "platform/text/Cp1252.h"

namespace fv::importacao {

ImportLock::ImportLock(db::Connection& con, int seconds) : con_(con) {
  // Lock names are server-wide and at most 64 characters.
  name_ = con_.sqlText(("forcavendas.import." + con_.params().database).substr(0, 64));
  db::Query q(con_, "qryLock");
  q.setSql({"select get_lock(" + name_ + ", " + std::to_string(seconds) + ") as obtido"});
  q.open();
  // GET_LOCK gives 1 when the lock is taken; a timeout or an error leaves held_ false.
  held_ = q.text("obtido") == "1";
}

void ImportLock::retake(int seconds) {
  db::Query q(con_, "qryLock");
  q.setSql({"select get_lock(" + name_ + ", " + std::to_string(seconds) + ") as obtido"});
  q.open();
  held_ = q.text("obtido") == "1";
  if (!held_)
    throw LockLost(
        cp1252("a conexão com o banco de dados caiu e outra estação começou a importar"));
}

ImportLock::~ImportLock() {
  if (!held_) return;
  try {
    con_.execute("do release_lock(" + name_ + ")");
  } catch (const std::exception&) {
    // A lost connection has released it already.
  }
}

} // namespace fv::importacao
