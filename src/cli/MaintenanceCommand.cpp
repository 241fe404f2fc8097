// `forcavendas maintenance --prune-backups DAYS`: housekeeping that a timer runs beside the
// daemon or the window, so it takes no single-instance lock and opens no database.
#include "app/Settings.h"
#include "cli/Runs.h"
#include "cli/StderrLines.h"
#include "import/BackupPruning.h"
#include "platform/text/Cp1252.h"

namespace fv::cli {

int runMaintenance(const Command& command, std::ostream& out, std::ostream& err) {
  Settings settings;
  try {
    settings = Settings::load();
  } catch (const std::exception& e) {
    stderrLine(err, toUtf8(e.what()));
    return kFailure;
  }
  stderrLine(err, toUtf8(settings.inUse()), LogLevel::Info);
  for (const std::string& w : settings.warnings)
    stderrLine(err, toUtf8(w), LogLevel::Warning);
  const auto r = importacao::PruneBackups(settings.driveC, command.pruneBackupDays,
                                          std::filesystem::file_time_type::clock::now());
  for (const std::string& e : r.errors)
    stderrLine(err, "não foi possível apagar " + e);
  out << "Cópias de segurança com mais de " << command.pruneBackupDays << " dias em "
      << r.folder.string() << ": " << r.removed << " apagadas, " << r.bytesFreed
      << " bytes liberados\n";
  return r.errors.empty() ? kSuccess : kFailure;
}

} // namespace fv::cli
