#pragma once
// What the last runs left for `forcavendas status`: the last export and import (start, end,
// result, error, orders imported, last success) and the files waiting and in quarantine at
// the end of the last run. One small text file in $XDG_STATE_HOME/forcavendas, replaced
// whole at each write, so a reader never sees half of it.
#include "app/Environment.h"
#include "app/RunObserver.h"

#include <ctime>
#include <filesystem>
#include <optional>
#include <string>

namespace fv {

enum class RunResult { Succeeded, Skipped, Failed, Interrupted };

// "succeeded", "skipped", "failed", "interrupted": the words of the file and of --json.
const char* resultWord(RunResult result);

struct RunRecord {
  std::time_t start = 0, end = 0;
  RunResult result = RunResult::Succeeded;
  std::string error;           // Windows-1252; empty after a success
  std::time_t lastSuccess = 0; // 0: never
  int orders = -1;             // the import's new orders; -1: not an import or not known
};

struct RunHistory {
  std::optional<RunRecord> exportRun, importRun;
  int filesWaiting = -1, filesQuarantined = -1; // at the end of the last run; -1: not known
  std::time_t updated = 0;

  std::optional<RunRecord>& of(Run run) { return run == Run::Export ? exportRun : importRun; }
};

// $XDG_STATE_HOME/forcavendas/state (~/.local/state/forcavendas/state when unset).
std::filesystem::path runHistoryFile(const Environment& env = processEnvironment());

// An absent file is an empty history; lines it does not know are left out.
RunHistory readRunHistory(const std::filesystem::path& file);
// Writes a temporary file beside it and renames it over the file (its folder made 0700).
// Throws std::runtime_error naming the file.
void writeRunHistory(const std::filesystem::path& file, const RunHistory& history);

// ISO 8601 in UTC ("2024-05-01T13:00:00Z"), and back (nothing when it does not read).
std::string isoTime(std::time_t t);
std::optional<std::time_t> parseIsoTime(const std::string& text);

} // namespace fv
