// The daemon left alone for long: it reconnects after its connection is killed or the
// server restarts (one log line per change of state), and its export keeps its schedule
// while order files keep arriving.
#include "support/DaemonProcess.h"
#include "support/PrivateServer.h"
#include "support/ProgramEnv.h"
#include "support/SampleOrders.h"
#include "support/TestDatabase.h"

#include "platform/db/Query.h"

#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <optional>
#include <thread>

namespace fs = std::filesystem;
using fvtest::kLogStamp;

namespace {

const std::string kIndisponivel = kLogStamp + "banco de dados indispon\u00edvel: ";
const std::string kRestabelecida = kLogStamp + "conex\u00e3o restabelecida\n";

// A temporary program folder on `db`, the synchroniser's ini with these minutes, and the
// run timers' minutes passing `speedup` times faster.
struct Office {
  Office(fvtest::TestDatabase& db, const std::string& exportMinutes,
         const std::string& importMinutes) {
    fvtest::prepareProgramFolders(tmp, db.name());
    fvtest::writeFile(tmp / "drive_c" / "Zelmor" / "Sincronizador" / "ConfigOrdivo.ini",
                      "[CONFIGURACAO]\r\nTimerExportacao=" + exportMinutes +
                          "\r\nTimerImportacao=" + importMinutes + "\r\n");
    db.run(fvtest::kSampleOrderSeed);
  }
  fs::path buscados() const {
    return tmp / "drive_c" / "Zelmor" / "Sincronizador" / "Arquivos" / "Buscados";
  }
  // An order file put in place whole, as the synchroniser's rename does.
  void arrive(const std::string& name, int firstId, int orders) const {
    fvtest::writeFile(buscados() / (name + ".part"), fvtest::sampleOrderFile(firstId, orders));
    fs::rename(buscados() / (name + ".part"), buscados() / (name + ".txt"));
  }
  fvtest::TempDir tmp;
};

// Waits until the query gives the value (at most 20 s).
bool awaitScalar(fvtest::TestDatabase& db, const std::string& sql, const std::string& value) {
  for (int i = 0; i < 400; ++i) {
    if (db.scalar(sql) == value) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
}

// Import every 10 s at speed 20: a tick each half second; export off.
const std::vector<std::string> kFast = {"FORCAVENDAS_TIMER_SPEEDUP=20"};

TEST(DaemonUnattended, ReconnectsAfterItsConnectionIsKilled) {
  fvtest::TestDatabase db;
  Office s(db, "0", "0");
  fvtest::DaemonProcess d(s.tmp, fvtest::testServer(), kFast);
  ASSERT_TRUE(d.await(kLogStamp + "importação: concluída")) << d.log();

  // Every connection of the daemon to its database, killed from outside.
  fv::db::Query q(db.connection(), "qryConexoes");
  q.setSql({"select id from information_schema.processlist where db='" + db.name() +
            "' and id<>connection_id()"});
  q.open();
  ASSERT_GT(q.recordCount(), 0);
  for (; !q.eof(); q.next())
    db.connection().execute("KILL " + q.text("id"));

  s.arrive("depois", 30001, 2);
  ASSERT_TRUE(awaitScalar(db, "select count(*) from pedido", "2")) << d.log();
  ASSERT_TRUE(d.await(kRestabelecida)) << d.log();
  EXPECT_EQ(d.count(kRestabelecida), 1) << d.log();
  EXPECT_EQ(d.count("indispon"), 0) << d.log();
  EXPECT_EQ(d.count("failed"), 0) << d.log();
  EXPECT_EQ(d.terminate(), 0);
}

// The server stopped for a while and started again (a nightly restart), then a daemon
// started while the server is away: one line when it goes, one when it is back, and the
// orders that waited are imported once.
TEST(DaemonUnattended, RetriesAServerThatIsAwayAndReconnectsWhenItIsBack) {
  fvtest::PrivateServer server;
  fvtest::TestDatabase db(server.params());
  Office s(db, "1", "0"); // at speed 50: an export every second, an import every 200 ms
  const std::vector<std::string> speed = {"FORCAVENDAS_TIMER_SPEEDUP=50"};
  std::optional<fvtest::DaemonProcess> d;
  d.emplace(s.tmp, server.params(), speed);
  ASSERT_TRUE(d->await(kLogStamp + "exportação: concluída")) << d->log();

  server.pause();
  s.arrive("durante", 40001, 3);
  ASSERT_TRUE(d->await(kIndisponivel)) << d->log();
  std::this_thread::sleep_for(std::chrono::seconds(2)); // an export tick with the server away
  server.resume();
  ASSERT_TRUE(d->await(kRestabelecida)) << d->log();
  // The export that found the server away runs right after the tick that found it back,
  // not a whole interval later.
  EXPECT_TRUE(d->await(kRestabelecida + "(" + kLogStamp + "(importação: [^\n]+|Importando[^\n]*)\n)*" +
                       kLogStamp + "exportação: iniciada\n"))
      << d->log();
  db.connection().connect(db.params()); // the test's own connection went with the server
  ASSERT_TRUE(awaitScalar(db, "select count(*) from pedido", "3")) << d->log();
  EXPECT_EQ(d->count(kIndisponivel), 1) << d->log();
  EXPECT_EQ(d->count(kRestabelecida), 1) << d->log();
  EXPECT_FALSE(fs::exists(s.buscados() / "durante.txt"));
  d->terminate(); // 1 when it fell in a run

  // Started while the server is away: it stays up and connects when the server is back.
  server.pause();
  fs::remove(s.tmp / "stderr");
  d.emplace(s.tmp, server.params(), speed);
  ASSERT_TRUE(d->await(kIndisponivel)) << d->log();
  EXPECT_TRUE(d->await(kLogStamp + "daemon iniciado")) << d->log();
  s.arrive("partida", 50001, 1);
  server.resume();
  ASSERT_TRUE(d->await(kRestabelecida)) << d->log();
  db.connection().connect(db.params());
  EXPECT_TRUE(awaitScalar(db, "select count(*) from pedido", "4")) << d->log();
  EXPECT_EQ(d->count(kIndisponivel), 1) << d->log();
  d->terminate(); // 1 when it fell in a run
}

// Export every 50 s and import every 10 s at speed 50: 1000 ms and 200 ms. Small files
// arrive all the time, so an export often falls due during an import; it runs right after
// it and the exports keep their rate.
TEST(DaemonUnattended, ExportKeepsItsScheduleWhileOrdersKeepArriving) {
  fvtest::TestDatabase db;
  Office s(db, "1", "0");
  fvtest::DaemonProcess d(s.tmp, fvtest::testServer(), {"FORCAVENDAS_TIMER_SPEEDUP=50"});
  ASSERT_TRUE(d.await(kLogStamp + "exportação: concluída")) << d.log();
  const auto start = std::chrono::steady_clock::now();
  const int exportsBefore = d.count("exportação: iniciada");
  const int importsBefore = d.count("importação: concluída");

  std::atomic<bool> stop{false};
  std::thread tablets([&] {
    for (int n = 0; !stop; ++n) {
      s.arrive("lote" + std::to_string(n), 60001 + n * 2, 2);
      std::this_thread::sleep_for(std::chrono::milliseconds(60));
    }
  });
  std::this_thread::sleep_for(std::chrono::seconds(8));
  stop = true;
  tablets.join();
  const double elapsedMs =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  const int exports = d.count("exportação: iniciada") - exportsBefore;
  const int imports = d.count("importação: concluída") - importsBefore;
  d.terminate();

  ASSERT_GT(imports, 10) << d.log();
  ASSERT_GT(std::stoi(db.scalar("select count(*) from pedido")), 100) << d.log();
  // One minute less ten seconds, at speed 50: 1000 ms between exports.
  const double due = elapsedMs / 1000.0;
  EXPECT_GE(exports, static_cast<int>(due * 0.85)) << "due: " << due << "\n" << d.log();
  EXPECT_LE(exports, static_cast<int>(due) + 1) << d.log();
}

} // namespace
