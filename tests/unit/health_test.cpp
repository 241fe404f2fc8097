// How `forcavendas status` judges what it found, with the monitoring plugins' levels.
#include "cli/StatusReport.h"

#include <gtest/gtest.h>
#include <sstream>

namespace {

using fv::RunRecord;
using fv::RunResult;
using fv::cli::Health;

constexpr std::time_t kNow = 1715000000;

RunRecord run(RunResult result, std::time_t end, std::time_t lastSuccess, std::string error = {}) {
  return RunRecord{end - 5, end, result, std::move(error), lastSuccess, -1};
}

TEST(Health, EachFindingGivesItsLevel) {
  struct Case {
    const char* name;
    std::function<void(fv::cli::HealthFacts&)> change;
    Health health;
    const char* problem; // a words of the first problem; nullptr: none
  };
  const std::vector<Case> cases = {
      {"all well", [](auto&) {}, Health::Ok, nullptr},
      {"a quarantined file", [](auto& f) { f.filesQuarantined = 1; }, Health::Warning,
       "1 arquivo em quarentena"},
      {"the last success of the export more than two intervals ago",
       [](auto& f) {
         f.history.exportRun = run(RunResult::Interrupted, kNow - 100, kNow - 11 * 60);
       },
       Health::Warning, "a última exportação bem-sucedida foi há 11 min (exportação a cada 5 min)"},
      {"a little late is no problem",
       [](auto& f) {
         f.history.exportRun = run(RunResult::Succeeded, kNow - 9 * 60, kNow - 9 * 60);
       },
       Health::Ok, nullptr},
      {"export switched off is never late",
       [](auto& f) {
         f.exportIntervalMs = -10000;
         f.history.exportRun = run(RunResult::Succeeded, kNow - 86400, kNow - 86400);
       },
       Health::Ok, nullptr},
      {"the last import failed",
       [](auto& f) {
         f.filesQuarantined = 3;
         f.history.importRun =
             run(RunResult::Failed, kNow - 60, kNow - 3600, "a.txt, linha 2: ...");
       },
       Health::Critical, "a última importação falhou: a.txt, linha 2: ..."},
      {"a skipped import (another workstation) is no failure",
       [](auto& f) { f.history.importRun = run(RunResult::Skipped, kNow - 60, kNow - 3600); },
       Health::Ok, nullptr},
      {"the database away",
       [](auto& f) {
         f.database = false;
         f.databaseError = "Can't connect to server on '10.0.0.5' (111)";
       },
       Health::Critical, "banco de dados indisponível: Can't connect"},
      {"no host file: the database cannot be checked",
       [](auto& f) {
         f.database.reset();
         f.databaseText = "sem sys.txt";
       },
       Health::Unknown, "banco de dados não verificado: sem sys.txt"},
      {"nothing recorded yet", [](auto& f) { f.history = {}; }, Health::Unknown,
       "nenhuma execução registrada"},
      {"failing outweighs unknown and warning",
       [](auto& f) {
         f.history.importRun.reset();
         f.history.exportRun = run(RunResult::Failed, kNow - 60, 0, "disco cheio");
         f.filesQuarantined = 1;
         f.database.reset();
       },
       Health::Critical, "a última exportação falhou: disco cheio"},
  };
  for (const Case& c : cases) {
    fv::cli::HealthFacts f;
    f.now = kNow;
    f.database = true;
    f.exportIntervalMs = 5 * 60000 - 10000; // TimerExportacao=5
    f.history.exportRun = run(RunResult::Succeeded, kNow - 60, kNow - 60);
    f.history.importRun = run(RunResult::Succeeded, kNow - 30, kNow - 30);
    f.filesQuarantined = 0;
    f.filesWaiting = 0;
    c.change(f);
    const fv::cli::HealthReport r = fv::cli::judge(f);
    EXPECT_EQ(r.health, c.health) << c.name;
    if (!c.problem) {
      EXPECT_TRUE(r.problems.empty()) << c.name << ": " << r.problems.front().text;
      continue;
    }
    ASSERT_FALSE(r.problems.empty()) << c.name;
    EXPECT_NE(r.problems.front().text.find(c.problem), std::string::npos)
        << c.name << ": " << r.problems.front().text;

    // The first line reads as a monitoring plugin's, the status and the problem in it.
    std::ostringstream out;
    fv::cli::printHealth(out, f, r);
    const std::string first = out.str().substr(0, out.str().find('\n'));
    EXPECT_EQ(first.rfind("FORCAVENDAS ", 0), 0u) << first;
    EXPECT_NE(first.find(c.problem), std::string::npos) << first;
  }
}

} // namespace
