#pragma once
// Program start, the same for every face: the single-instance rule, the settings, the
// synchroniser's ini, the host and database files and the connection; and what the main
// window holds before its first import or export. Faces keep only their widgets and loops.
#include "app/AppContext.h"
#include "platform/db/Connection.h"

namespace fv {

// The box a second start shows before it ends.
Message otherInstanceMessage();

// The settings of the environment and the settings file into the context; with a face, the
// log says which settings folder and file are in use, and warns about exposed secrets.
// Throws SettingsError on a value that cannot be used or a file that cannot be read; the
// context keeps its settings then.
void loadSettings(AppContext& ctx);

// The synchroniser's ini, when it exists (the intervals and folders keep their start
// values otherwise). Returns whether it was read.
bool readSyncConfig(AppContext& ctx);

// Connects to the ERP's database named by the host and database files. Throws
// MissingHostFile (with its message box) when there is no host file, db::DbError when the
// server refuses. Returns what it connected to, for the status bar.
db::ConnectionParams connectToErp(AppContext& ctx);

// Settings and connection: a face without a window (the daemon reads the synchroniser's
// ini for its timers; the export reads it at every run).
void startUp(AppContext& ctx);

// What an import needs that the window reads when it shows: the import folder (the fixed
// one until the synchroniser's ini names it) and the block setting of the general
// parameters, read afresh.
void prepareImport(AppContext& ctx);

// Sets the block setting (paramgerais.BloquearForcaVendas); a failing read leaves it as
// it was.
void LerBloqueioForcaVendas(AppContext& ctx);

} // namespace fv
