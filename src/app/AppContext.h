#pragma once
// What every run works on: the settings, the program-wide state, the one database
// connection, and the face that shows the run.
#include "app/EstadoPrograma.h"
#include "app/RunObserver.h"
#include "app/Settings.h"
#include "platform/db/Connection.h"

namespace fv {

struct AppContext {
  Settings settings;
  EstadoPrograma estado;
  db::Connection conexao;
  RunObserver* observer = nullptr;

  RunObserver& ui() { return *observer; }
};

} // namespace fv
