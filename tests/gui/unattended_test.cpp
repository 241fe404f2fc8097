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
#include <gtest/gtest.h>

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
  w.tickExportacao();
  EXPECT_EQ(occurrences(memo1(w), " - banco de dados indisponível: "), 1) << memo1(w);
  EXPECT_EQ(utf8(w.statusConexao->text()), "BANCO DE DADOS INDISPONÍVEL");
  EXPECT_TRUE(fs::exists(desk.buscados() / "noite.txt"));
  const fs::path troca = desk.enviar() / "ForcaVenda.TXT";
  EXPECT_FALSE(fs::exists(troca));

  server.resume();
  w.tickImportacao();
  // The export that found the server away comes right after, not a whole interval later.
  EXPECT_TRUE(QTest::qWaitFor([&] { return fs::exists(troca); }, 5000));
  EXPECT_EQ(occurrences(memo1(w), " - conexão restabelecida"), 1) << memo1(w);
  EXPECT_EQ(utf8(w.statusConexao->text()), "");
  desk.db.connection().connect(desk.db.params()); // the test's own connection went with the server
  EXPECT_EQ(desk.db.scalar("select count(*) from pedido"), "3");
  EXPECT_FALSE(fs::exists(desk.buscados() / "noite.txt"));
  EXPECT_EQ(desk.mensagens(), std::vector<std::string>{});
}

// A tick of the other timer that falls due while a run works runs right after it, once,
// instead of being lost until its next tick a whole interval later.
TEST(Unattended, WindowTickDuringARunComesRightAfterIt) {
  Desk desk;
  semear(desk);
  desk.iniSincronizador("60", "60");
  fv::gui::TfrmForcaVendas& w = desk.abrir(); // timers off: the ticks come from the test
  ASSERT_TRUE(desk.created);
  const fs::path troca = desk.enviar() / "ForcaVenda.TXT";

  // The export's tick comes at the import's first pump.
  arrive(desk, "lote", 95001, 40);
  int exportTicks = 0;
  QTimer::singleShot(0, &w, [&] {
    ++exportTicks;
    EXPECT_TRUE(w.runInProgress());
    w.tickExportacao();
  });
  w.tickImportacao();
  EXPECT_EQ(exportTicks, 1);
  EXPECT_EQ(desk.db.scalar("select count(*) from pedido"), "40");
  EXPECT_FALSE(fs::exists(troca)) << "the export ran inside the import";
  ASSERT_TRUE(QTest::qWaitFor([&] { return fs::exists(troca); }, 5000));
  const auto exported = fs::last_write_time(troca);

  // The import's tick at the export's first pump: the file that arrived meanwhile comes in.
  arrive(desk, "depois", 96001, 3);
  QTest::qWait(100); // the window lets events in at most every 50 ms
  QTimer::singleShot(0, &w, [&] {
    EXPECT_TRUE(w.runInProgress());
    w.tickImportacao();
  });
  w.tickExportacao();
  EXPECT_EQ(desk.db.scalar("select count(*) from pedido"), "40");
  EXPECT_TRUE(
      QTest::qWaitFor([&] { return desk.db.scalar("select count(*) from pedido") == "43"; }, 5000));
  QTest::qWait(300);
  EXPECT_NE(fs::last_write_time(troca), exported);
  EXPECT_FALSE(w.runInProgress());
  EXPECT_EQ(desk.mensagens(), std::vector<std::string>{});
}

} // namespace
