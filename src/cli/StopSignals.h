#pragma once
// Signals that stop the command line and the daemon: a run ends after its current record
// (its order rolled back, its file kept), then the program exits. SIGTERM, SIGINT, SIGQUIT
// and, for the command line, SIGHUP (the terminal gone) stop; the daemon takes SIGHUP as
// "read the settings again", as services do.
#include <atomic>

namespace fv::cli {

// The command line's handlers. `wakeFd`, when not negative, gets a byte at each signal.
void installStopSignals(int wakeFd = -1);
// The daemon's handlers: as above, but SIGHUP asks for the settings to be read again.
void installDaemonSignals(int wakeFd);

bool stopRequested();
// The flag the handlers set, for the run's context to read between records.
const std::atomic<bool>& stopFlag();
// The signal that asked for the stop (0: none).
int stopSignal();
// Whether a SIGHUP came since the last call (several count once).
bool takeReloadRequest();
bool reloadPending();

// "SIGTERM", "SIGINT"...
const char* signalName(int signal);

} // namespace fv::cli
