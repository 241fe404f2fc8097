#pragma once
// SIGTERM and SIGINT ask the command line and the daemon to stop: a run ends after its
// current record (its order rolled back, its file kept), then the program exits.
#include <atomic>

namespace fv::cli {

// Installs the handlers. `wakeFd`, when not negative, gets a byte at each signal (the
// daemon's wait listens to it).
void installStopSignals(int wakeFd = -1);
bool stopRequested();
// The flag the handlers set, for the run's context to read between records.
const std::atomic<bool>& stopFlag();

} // namespace fv::cli
