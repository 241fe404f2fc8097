#pragma once
// Every face leaves, after each export and import, what `forcavendas status` reads: when the
// run started and ended, how it ended and why, the orders it imported, and the order files
// waiting and in quarantine then (app/RunHistory.h). Recording never fails a run: a state
// folder that cannot be written is said once in the log.
#include "app/AppContext.h"
#include "app/RunHistory.h"

#include <ctime>
#include <filesystem>
#include <string>

namespace fv {

struct OrderFileCounts {
  int waiting = 0;     // order files in the import folder
  int quarantined = 0; // files in the quarantine folder (their notes not counted)
};

// The order files in the import folder (the fixed one when `importFolder` is empty) and in
// quarantine, now.
OrderFileCounts countOrderFiles(const std::filesystem::path& driveC,
                                const std::string& importFolder);

class RunRecorder {
public:
  // Notes the start. `file` is where the history lives (runHistoryFile() by default).
  RunRecorder(AppContext& ctx, Run run, std::filesystem::path file = runHistoryFile());
  RunRecorder(const RunRecorder&) = delete;
  RunRecorder& operator=(const RunRecorder&) = delete;

  // The end of the run, once; later calls change nothing. `text`: the error, the reason
  // it was skipped, or what an interruption kept (Windows-1252).
  void finish(RunResult result, const std::string& text = {});

private:
  AppContext& ctx_;
  Run run_;
  std::filesystem::path file_;
  std::time_t start_;
  bool finished_ = false;
};

} // namespace fv
