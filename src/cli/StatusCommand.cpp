// `forcavendas status [--json]`: what the last runs left, the order files now and whether the
// database answers, for an administrator or a monitoring agent. It runs beside the window
// or the daemon: no single-instance lock, and a connection of its own that it closes.
#include "app/ConfigFiles.h"
#include "app/Settings.h"
#include "cli/Runs.h"
#include "cli/StatusReport.h"
#include "import/OrderFiles.h"
#include "platform/db/Connection.h"
#include "platform/files/WindowsPath.h"
#include "platform/text/Cp1252.h"
#include "platform/text/ErrorText.h"
#include "workstation/RunRecorder.h"

namespace fv::cli {

namespace {

std::string u(std::string_view cp1252Text) {
  return toUtf8(escapeControls(cp1252Text));
}

// The database answers a connection made as the runs make theirs, within a few seconds.
void checkDatabase(const Settings& settings, HealthFacts& f) {
  db::ConnectionParams params;
  try {
    params = connectionParams(settings);
  } catch (const MissingHostFile&) {
    f.databaseText = "sem sys.txt na pasta de configurações nem em C:\\bkp";
    return;
  } catch (const std::exception& e) {
    f.databaseText = u(e.what());
    return;
  }
  f.databaseText = u(params.database) + " em " + u(params.host) + ":" + std::to_string(params.port);
  params.connectTimeoutSeconds = 5;
  db::Connection connection;
  try {
    connection.connect(params);
    f.database = true;
    f.encryption = connection.encryption();
  } catch (const std::exception& e) {
    f.database = false;
    f.databaseError = u(e.what());
  }
}

} // namespace

int runStatus(const Command& command, std::ostream& out, std::ostream&) {
  HealthFacts f;
  f.now = std::time(nullptr);
  f.stateFile = runHistoryFile();
  f.history = readRunHistory(f.stateFile);
  f.filesWaiting = f.history.filesWaiting;
  f.filesQuarantined = f.history.filesQuarantined;
  try {
    const Settings settings = Settings::load();
    f.settingsFolder = settings.programDir;
    SyncConfig sync;
    sync.speedup = settings.timerSpeedup;
    try {
      // As the timers have it after their first tick: a missing ini reads as empty.
      LerConfiguracaoSincronizador(settings.driveC, sync);
    } catch (const std::exception&) {
    }
    f.exportIntervalMs = sync.exportIntervalMs;
    f.importFolder = files::localPath(settings.driveC, kPastaBuscados);
    f.quarantineFolder = files::localPath(settings.driveC, importacao::kPastaQuarentena);
    const OrderFileCounts counts = countOrderFiles(settings.driveC, kPastaBuscados);
    f.filesWaiting = counts.waiting;
    f.filesQuarantined = counts.quarantined;
    checkDatabase(settings, f);
  } catch (const std::exception& e) {
    f.settingsError = u(e.what());
  }
  const HealthReport report = judge(f);
  if (command.json)
    printHealthJson(out, f, report);
  else
    printHealth(out, f, report);
  return static_cast<int>(report.health);
}

} // namespace fv::cli
