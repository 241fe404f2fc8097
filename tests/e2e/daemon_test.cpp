// `forcavendas daemon`, the real executable: the run timers tick without a window, each
// run is logged with its end or its error, and SIGTERM ends it cleanly: status 0, even in
// the middle of an import, whose order is rolled back and whose file is kept.
#include "support/DaemonProcess.h"
#include "support/ProgramEnv.h"
#include "support/RunProgram.h"
#include "support/SampleOrders.h"
#include "support/TempDir.h"
#include "support/TestDatabase.h"

#include <chrono>
#include <csignal>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <regex>
#include <thread>

namespace fs = std::filesystem;

namespace {

// The daemon iniciado in the background on a fresh database and a temporary drive C.
class Daemon {
public:
  explicit Daemon(const std::function<void(const fs::path& driveC)>& prepare) {
    fvtest::prepareProgramFolders(tmp, db.name());
    prepare(tmp / "drive_c");
    process.emplace(tmp, fvtest::testServer());
  }

  std::string log() const { return process->log(); }
  bool await(const std::string& pattern) const { return process->await(pattern); }
  int terminate() { return process->terminate(); }

  fvtest::TestDatabase db;
  fvtest::TempDir tmp;
  std::optional<fvtest::DaemonProcess> process;
};

const std::string kStamp = fvtest::kLogStamp;

TEST(Daemon, ExportTicksAfterASecondAndSigtermEndsIt) {
  Daemon d([](const fs::path&) {}); // no synchroniser ini: both timers start at 1000 ms
  ASSERT_TRUE(d.await(kStamp + "exportação: concluída")) << d.log();
  EXPECT_TRUE(std::regex_search(
      d.log(), std::regex(kStamp + "daemon iniciado.*\n" + kStamp + "exportação: iniciada\n")))
      << d.log();
  EXPECT_TRUE(fs::exists(d.tmp / "drive_c" / "Zelmor" / "Sincronizador" / "Arquivos" / "Enviar" /
                         "ForcaVenda.TXT"));
  EXPECT_EQ(d.terminate(), 0);
  EXPECT_TRUE(std::regex_search(d.log(), std::regex(kStamp + "daemon encerrado por SIGTERM\n$")))
      << d.log();
}

TEST(Daemon, AFailedRunIsLoggedAndTheDaemonStaysUp) {
  // The send folder cannot be made: a file stands where its parent should be.
  Daemon d([](const fs::path& c) { fvtest::writeFile(c / "Zelmor" / "Sincronizador", "x"); });
  ASSERT_TRUE(d.await(kStamp + "exportação: falhou: .+\n")) << d.log();
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_EQ(d.terminate(), 0) << d.log();
  EXPECT_TRUE(std::regex_search(d.log(), std::regex(kStamp + "daemon encerrado por SIGTERM\n$")))
      << d.log();
}

// A systemd stop when nothing runs: the daemon ends at once.
TEST(Daemon, IdleSigtermEndsItWithinTwoSeconds) {
  Daemon d([](const fs::path& c) {
    fvtest::writeFile(c / "Zelmor" / "Sincronizador" / "ConfigOrdivo.ini",
                      "[CONFIGURACAO]\r\nTimerExportacao=60\r\nTimerImportacao=60\r\n");
  });
  ASSERT_TRUE(d.await(kStamp + "daemon iniciado")) << d.log();
  const auto asked = std::chrono::steady_clock::now();
  EXPECT_EQ(d.terminate(), 0);
  EXPECT_LT(std::chrono::steady_clock::now() - asked, std::chrono::seconds(2));
  EXPECT_TRUE(std::regex_search(d.log(), std::regex(kStamp + "daemon iniciado.*\n" + kStamp +
                                                    "daemon encerrado por SIGTERM\n$")))
      << d.log();
}

// A systemd stop during an import: the order in progress is rolled back, the orders before
// it stay whole, and the file stays in the import folder for the next run, which imports
// the rest.
TEST(Daemon, SigtermDuringAnImportKeepsEveryOrderWhole) {
  const int orders = 150;
  Daemon d([&](const fs::path& c) {
    fvtest::writeFile(c / "Zelmor" / "Sincronizador" / "Arquivos" / "Buscados" / "lote.txt",
                      fvtest::sampleOrderFile(20001, orders));
  });
  d.db.run(fvtest::kSampleOrderSeed);
  ASSERT_TRUE(d.await(kStamp + "importação: iniciada")) << d.log();
  for (int i = 0; i < 400 && d.db.scalar("select count(*) from pedido") == "0"; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(25));
  ASSERT_EQ(d.log().find("importação: concluída"), std::string::npos) << "the import was not busy";

  const auto asked = std::chrono::steady_clock::now();
  const int status = d.terminate();
  EXPECT_LT(std::chrono::steady_clock::now() - asked, std::chrono::seconds(2));
  EXPECT_EQ(status, 0) << "a stop is no failure, in the middle of a run too";
  // What was undone (no order when the stop came between two) and what was kept, then the
  // stop.
  EXPECT_TRUE(std::regex_search(
      d.log(), std::regex(kStamp +
                          "importação: interrompida: [^\n]*(O pedido [^\n]*foi desfeito. )?"
                          "O arquivo continua na pasta de importação[^\n]*\n" +
                          kStamp + "daemon interrompido por SIGTERM durante a importação\n$")))
      << d.log();
  const std::string incomplete = "select count(*) from pedido p where 3 <> (select count(*) "
                                 "from pedidoitens i where i.numped = p.numped)";
  EXPECT_EQ(d.db.scalar(incomplete), "0");
  EXPECT_LT(std::stoi(d.db.scalar("select count(*) from pedido")), orders);
  const fs::path file =
      d.tmp / "drive_c" / "Zelmor" / "Sincronizador" / "Arquivos" / "Buscados" / "lote.txt";
  ASSERT_TRUE(fs::exists(file)) << "the file of the interrupted import was not kept";

  // What `status` says of it: interrupted, not failed.
  auto report = fvtest::runProgram({"status"}, fvtest::programEnv(d.tmp));
  EXPECT_EQ(report.status, 0) << report.out;
  EXPECT_NE(report.out.find("interrompida: "), std::string::npos) << report.out;

  auto next = fvtest::runProgram({"import", "--no-print"}, fvtest::programEnv(d.tmp));
  EXPECT_EQ(next.status, 0) << next.err;
  EXPECT_EQ(d.db.scalar("select count(*) from pedido"), std::to_string(orders));
  EXPECT_EQ(d.db.scalar(incomplete), "0");
  EXPECT_FALSE(fs::exists(file));
}

} // namespace
