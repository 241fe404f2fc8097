// The daemon as a service manager drives it: SIGQUIT stops it like SIGTERM (status 0), SIGHUP
// makes it read its settings again and go on with them, and under the journal its lines
// carry their priority and no time of their own. The command line under the journal too.
#include "support/DaemonProcess.h"
#include "support/ProgramEnv.h"
#include "support/RunProgram.h"
#include "support/SampleOrders.h"
#include "support/TempDir.h"
#include "support/TestDatabase.h"

#include <chrono>
#include <gtest/gtest.h>
#include <regex>
#include <thread>

namespace fs = std::filesystem;
using fvtest::kLogStamp;
using fvtest::writeFile;

namespace {

bool awaitScalar(fvtest::TestDatabase& db, const std::string& sql, const std::string& value) {
  for (int i = 0; i < 400; ++i) {
    if (db.scalar(sql) == value) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
}

TEST(DaemonSignals, SighupReadsTheSettingsAgainAndSigquitStops) {
  fvtest::TestDatabase first, second;
  first.run(fvtest::kSampleOrderSeed);
  second.run(fvtest::kSampleOrderSeed);
  fvtest::TempDir tmp;
  fvtest::prepareProgramFolders(tmp, first.name());
  const fs::path buscados = tmp / "drive_c" / "Zelmor" / "Sincronizador" / "Arquivos" / "Buscados";
  // An import every half second, export off.
  writeFile(tmp / "drive_c" / "Zelmor" / "Sincronizador" / "ConfigOrdivo.ini",
            "[CONFIGURACAO]\r\nTimerExportacao=0\r\nTimerImportacao=0\r\n");
  fvtest::DaemonProcess d(tmp, fvtest::testServer(), {"FORCAVENDAS_TIMER_SPEEDUP=20"});
  ASSERT_TRUE(d.await(kLogStamp + "importação: concluída")) << d.log();

  // The database file now names another database: after SIGHUP the orders go there.
  writeFile(tmp / "prog" / "banco.txt", second.name() + "\r\n");
  d.signal(SIGHUP);
  ASSERT_TRUE(d.await(kLogStamp + "SIGHUP: relendo as configurações\n" + kLogStamp +
                      "Configurações: pasta " + (tmp / "prog").string()))
      << d.log();
  writeFile(buscados / "depois.txt", fvtest::sampleOrderFile(80001, 2));
  ASSERT_TRUE(awaitScalar(second, "select count(*) from pedido", "2")) << d.log();
  EXPECT_EQ(first.scalar("select count(*) from pedido"), "0");
  EXPECT_TRUE(d.running()) << "SIGHUP ended the daemon";

  EXPECT_EQ(d.terminate(SIGQUIT), 0) << d.log();
  EXPECT_TRUE(std::regex_search(d.log(), std::regex(kLogStamp + "daemon encerrado por SIGQUIT\n$")))
      << d.log();
}

TEST(DaemonSignals, UnderTheJournalLinesCarryTheirPriorityAndNoTime) {
  fvtest::TestDatabase db;
  fvtest::TempDir tmp;
  fvtest::prepareProgramFolders(tmp, db.name());
  // Settings every user can read, with a secret: a warning the journal must file as one.
  const fs::path ini = tmp / "prog" / "forcavendas.ini";
  writeFile(ini, "[database]\r\npassword=not-used\r\n");
  fs::permissions(ini, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                           fs::perms::others_read);

  fvtest::DaemonProcess d(tmp, fvtest::testServer(), {"JOURNAL_STREAM=stderr"});
  ASSERT_TRUE(d.await("<6>exportação: concluída\n")) << d.log();
  EXPECT_EQ(d.terminate(), 0);
  const std::string log = d.log();
  EXPECT_TRUE(
      std::regex_search(log, std::regex("^<6>Configurações: pasta [^\n]*\n<4>Aviso: o arquivo " +
                                        ini.string() + " guarda senhas")))
      << log;
  EXPECT_TRUE(std::regex_search(log, std::regex("<6>daemon encerrado por SIGTERM\n$"))) << log;
  EXPECT_FALSE(std::regex_search(log, std::regex(R"(\d\d:\d\d:\d\d)"))) << "a time of its own";

  // A command run by a timer: the same warning with its priority, and its log lines without
  // a time (the headline's own date is the run's text).
  auto env = fvtest::programEnv(tmp);
  env["JOURNAL_STREAM"] = "stderr";
  const auto r = fvtest::runProgram({"export", "--only", "01"}, env);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.settings.rfind("<6>Configurações: pasta ", 0), 0u) << r.settings;
  EXPECT_EQ(r.err.rfind("<4>Aviso: o arquivo ", 0), 0u) << r.err;
  EXPECT_FALSE(std::regex_search(r.err, std::regex(R"(\d\d:\d\d:\d\d)"))) << r.err;
}

} // namespace
