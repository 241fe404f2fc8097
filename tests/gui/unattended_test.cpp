// The window left alone in the tray: its runs reconnect after the connection is killed or
// the server restarts, saying so once in the log and in the status bar, without a box
// that would stop the timers; and its export keeps its schedule while imports keep coming.
#include "desk.h"

#include "gui/ImportTab.h"
#include "gui/RunTimer.h"
#include "platform/db/Query.h"
#include "support/PrivateServer.h"
#include "support/SampleOrders.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QTest>
#include <atomic>
#include <gtest/gtest.h>
#include <thread>

using namespace fvgui;

namespace {

int occurrences(const std::string& text, const std::string& what) {
  int n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
    ++n;
  return n;
}

std::string memo1(fv::gui::TfrmForcaVendas& w) {
  return utf8(w.abaImportacao()->Memo1->toPlainText());
}

// The sample orders' rows, and the audit tables the first order search reads.
void semear(Desk& desk) {
  desk.db.run(fvtest::kSampleOrderSeed);
  desk.db.run("CREATE TABLE pedidotab LIKE pedido;\nCREATE TABLE pedidoitenstab LIKE pedidoitens;");
}

void arrive(Desk& desk, const std::string& name, int firstId, int orders) {
  fvtest::writeFile(desk.buscados() / (name + ".part"), fvtest::sampleOrderFile(firstId, orders));
  fs::rename(desk.buscados() / (name + ".part"), desk.buscados() / (name + ".txt"));
}

TEST(Unattended, WindowReconnectsAfterItsConnectionIsKilled) {
  Desk desk;
  semear(desk);
  desk.iniSincronizador("60", "60");
  fv::gui::TfrmForcaVendas& w = desk.abrir();
  ASSERT_TRUE(desk.created);

  fv::db::Query q(desk.db.connection(), "qryConexoes");
  q.setSql({"select id from information_schema.processlist where db='" + desk.db.name() +
            "' and id<>connection_id()"});
  q.open();
  ASSERT_GT(q.recordCount(), 0);
  for (; !q.eof(); q.next())
    desk.db.connection().execute("KILL " + q.text("id"));

  arrive(desk, "pedido", 80001, 2);
  w.tickImportacao();
  EXPECT_EQ(desk.db.scalar("select count(*) from pedido"), "2");
  EXPECT_EQ(occurrences(memo1(w), " - conexão restabelecida"), 1) << memo1(w);
  EXPECT_EQ(utf8(w.statusConexao->text()), "");
  EXPECT_EQ(desk.mensagens(), std::vector<std::string>{});
}

TEST(Unattended, WindowWaitsForARestartedServerWithoutABox) {
  fvtest::PrivateServer server;
  Desk desk(true, server.params());
  semear(desk);
  desk.iniSincronizador("60", "60");
  fv::gui::TfrmForcaVendas& w = desk.abrir();
  ASSERT_TRUE(desk.created);

  server.pause();
  arrive(desk, "noite", 81001, 3);
  for (int tick = 0; tick < 3; ++tick)
    w.tickImportacao();
  EXPECT_EQ(occurrences(memo1(w), " - banco de dados indisponível: "), 1) << memo1(w);
  EXPECT_EQ(utf8(w.statusConexao->text()), "BANCO DE DADOS INDISPONÍVEL");
  EXPECT_TRUE(fs::exists(desk.buscados() / "noite.txt"));

  server.resume();
  w.tickImportacao();
  EXPECT_EQ(occurrences(memo1(w), " - conexão restabelecida"), 1) << memo1(w);
  EXPECT_EQ(utf8(w.statusConexao->text()), "");
  desk.db.connection().connect(desk.db.params()); // the test's own connection went with the server
  EXPECT_EQ(desk.db.scalar("select count(*) from pedido"), "3");
  EXPECT_FALSE(fs::exists(desk.buscados() / "noite.txt"));
  EXPECT_EQ(desk.mensagens(), std::vector<std::string>{});
}

// Export every 50 s and import every 10 s, fifty times faster: 1000 ms and 200 ms.
// Files keep arriving, so exports fall due during imports; each runs right after.
TEST(Unattended, WindowExportKeepsItsScheduleWhileImportsKeepComing) {
  Desk desk;
  semear(desk);
  desk.iniSincronizador("1", "0");
  desk.settings.timerSpeedup = 50;
  fv::gui::TfrmForcaVendas& w = desk.abrir(true);
  ASSERT_TRUE(desk.created);
  w.Timer1->setEnabled(false);
  const fs::path troca = desk.enviar() / "ForcaVenda.TXT";

  QTest::qWait(1500); // the first ticks at 1000 ms, then the ini's intervals
  ASSERT_TRUE(fs::exists(troca)) << memo1(w);
  // Each export puts a new exchange file in place.
  int exports = 0;
  fs::file_time_type last = fs::last_write_time(troca);
  QTimer watch;
  QObject::connect(&watch, &QTimer::timeout, [&] {
    std::error_code ec;
    const auto t = fs::last_write_time(troca, ec);
    if (!ec && t != last) ++exports, last = t;
  });
  watch.start(10);

  std::atomic<bool> stop{false};
  std::thread tablets([&] {
    for (int n = 0; !stop; ++n) {
      arrive(desk, "lote" + std::to_string(n), 90001 + n * 8, 8);
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
  });
  const auto start = std::chrono::steady_clock::now();
  QTest::qWait(8000);
  const double elapsedMs =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  stop = true;
  tablets.join();
  w.TimerExportacao->setEnabled(false);
  w.TimerImportacao->setEnabled(false);

  EXPECT_GT(std::stoi(desk.db.scalar("select count(*) from pedido")), 100);
  const double due = elapsedMs / 1000.0;
  EXPECT_GE(exports, static_cast<int>(due * 0.85)) << "due: " << due;
  EXPECT_LE(exports, static_cast<int>(due) + 1);
  EXPECT_EQ(desk.mensagens(), std::vector<std::string>{});
}

} // namespace
