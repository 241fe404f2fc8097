#pragma once
// What every run works on: the settings, the clock, the synchroniser's configuration, the
// ERP's block setting, the one database connection, the POS printer, the face that shows the
// run and its stop flag. Nothing of this is process-wide: each face (and each test) owns its
// context.
#include "app/Clock.h"
#include "app/RunObserver.h"
#include "app/Settings.h"
#include "app/SyncConfig.h"
#include "platform/db/Connection.h"
#include "platform/files/WindowsPath.h"
#include "platform/pos/PosPrinter.h"

#include <atomic>
#include <filesystem>
#include <string>
#include <string_view>

namespace fv {

struct AppContext {
  Settings settings;
  Clock clock;
  SyncConfig sync;
  // BloquearForcaVendas of paramgerais, as text: the block state new orders get.
  std::string BloquearForcaVendas;
  db::Connection conexao;
  // The POS printer (ACBrPosPrinter1): inactive at start, active from its activation on.
  pos::PosPrinter posPrinter;
  // The last check found the database away (see ConnectionCheck.h).
  bool databaseDown = false;
  // How many orders the last import run listed, for the run's record.
  size_t importedOrders = 0;
  RunObserver* observer = nullptr;
  // Set by the face to stop the run in progress (a signal, the window closing); the run
  // reads it between records.
  const std::atomic<bool>* stopRequest = nullptr;

  RunObserver& ui() { return *observer; }

  // Between two records: ends the run with RunInterrupted when a stop was asked.
  void checkStop() const {
    if (stopRequest && stopRequest->load(std::memory_order_relaxed)) throw RunInterrupted();
  }

  // A Windows path of the ERP or the synchroniser ("C:\bkp\...") on this machine.
  std::filesystem::path local(std::string_view windowsPath) const {
    return files::localPath(settings.driveC, windowsPath);
  }

  // One entry of the log, stamped with the context's clock.
  void log(LogLevel level, std::string text) {
    observer->log(LogEntry{clock.now(), level, std::move(text)});
  }
};

} // namespace fv
