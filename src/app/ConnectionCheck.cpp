#include "app/ConnectionCheck.h"

#include "platform/db/DbError.h"

namespace fv {

const char* const kDatabaseUnavailable = "banco de dados indispon\xEDvel";
const char* const kConnectionRestored = "conex\xE3o restabelecida";

bool ensureConnection(AppContext& ctx, bool reconnectIsNews) {
  if (ctx.conexao.alive()) {
    ctx.databaseDown = false;
    return true;
  }
  try {
    ctx.conexao.reconnect();
  } catch (const std::exception& e) {
    if (!ctx.databaseDown)
      ctx.log(LogLevel::Error, std::string(kDatabaseUnavailable) + ": " + e.what());
    ctx.databaseDown = true;
    return false;
  }
  // A connection killed under a working program is news as well, even when it is back at
  // the first try.
  if (reconnectIsNews || ctx.databaseDown) ctx.log(LogLevel::Info, kConnectionRestored);
  ctx.databaseDown = false;
  return true;
}

} // namespace fv
