#pragma once
// The health of the synchronisation, as `forcavendas status` judges it from what the last
// runs left (app/RunHistory.h), the order files now and an answer of the database. The
// levels and exit codes are those of monitoring plugins: 0 healthy, 1 warning, 2 failing,
// 3 unknown.
#include "app/RunHistory.h"

#include <ctime>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace fv::cli {

enum class Health { Ok = 0, Warning = 1, Critical = 2, Unknown = 3 };

struct HealthProblem {
  Health level;
  std::string text; // UTF-8
};

struct HealthFacts {
  std::filesystem::path settingsFolder, stateFile, importFolder, quarantineFolder;
  std::string settingsError;    // settings that do not read (UTF-8); the rest is unknown
  std::optional<bool> database; // answered; nothing: not checked (no host file)
  std::string databaseText;     // "erp em host:3306" or why it is not known (UTF-8)
  std::string databaseError;    // the connection's error (UTF-8)
  std::string encryption;       // the connection's TLS version and cipher; empty: in the clear
  RunHistory history;
  int64_t exportIntervalMs = 0; // <= 0: automatic export off
  int filesWaiting = -1, filesQuarantined = -1;
  std::time_t now = 0;
};

struct HealthReport {
  Health health = Health::Ok;
  std::vector<HealthProblem> problems;
};

// Failing: the database away, the last export or import failed. Warning: files in
// quarantine, the last successful export older than twice its interval. Unknown: settings
// that do not read, no host file, nothing recorded yet.
HealthReport judge(const HealthFacts& facts);

void printHealth(std::ostream& out, const HealthFacts& facts, const HealthReport& report);
void printHealthJson(std::ostream& out, const HealthFacts& facts, const HealthReport& report);

} // namespace fv::cli
