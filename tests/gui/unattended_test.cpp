// The window left alone in the tray: its runs reconnect after the connection is killed or
// the server restarts, saying so once in the log and in the status bar, without a box
// that would stop the timers; and its export keeps its schedule while imports keep coming.
#include "desk.h"

#include "gui/ImportTab.h"
#include "gui/OrderListTab.h"
#include "gui/RunTimer.h"
#include "platform/db/Query.h"
#include "support/PrivateServer.h"
#include "support/SampleOrders.h"

#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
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

void semear(Desk& desk) {
  semearAmostras(desk.db);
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

  // The window's connection and its runs' connection both go.
  fv::db::Query q(desk.db.connection(), "qryConexoes");
  q.setSql({"select id from information_schema.processlist where db='" + desk.db.name() +
            "' and id<>connection_id()"});
  q.open();
  ASSERT_GE(q.recordCount(), 2);
  for (; !q.eof(); q.next())
    desk.db.connection().execute("KILL " + q.text("id"));

  arrive(desk, "pedido", 80001, 2);
  w.tickImportacao();
  ASSERT_TRUE(desk.aguardar());
  EXPECT_EQ(desk.db.scalar("select count(*) from pedido"), "2");
  EXPECT_EQ(occurrences(memo1(w), " - conexão restabelecida"), 1) << memo1(w);
  EXPECT_EQ(utf8(w.statusConexao->text()), "");
  // The import refreshed the list on the window's own connection, made again quietly.
  EXPECT_EQ(w.abaListaPedidos()->DBGrid1->model()->rowCount(), 0); // the orders' day is 2024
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
  // Ticks that fall due while a run works come right after it: each finds the server away.
  for (int tick = 0; tick < 3; ++tick)
    w.tickImportacao();
  w.tickExportacao();
  ASSERT_TRUE(desk.aguardar());
  EXPECT_EQ(occurrences(memo1(w), " - banco de dados indisponível: "), 1) << memo1(w);
  EXPECT_EQ(utf8(w.statusConexao->text()), "BANCO DE DADOS INDISPONÍVEL");
  EXPECT_TRUE(fs::exists(desk.buscados() / "noite.txt"));
  const fs::path troca = desk.enviar() / "ForcaVenda.TXT";
  EXPECT_FALSE(fs::exists(troca));
  // A search meanwhile says nothing more.
  w.abaListaPedidos()->btnPesquisar->click();
  EXPECT_EQ(occurrences(memo1(w), " - banco de dados indisponível: "), 1) << memo1(w);

  server.resume();
  w.tickImportacao();
  // The export that found the server away comes right after, not a whole interval later.
  ASSERT_TRUE(desk.aguardar());
  EXPECT_TRUE(fs::exists(troca));
  EXPECT_EQ(occurrences(memo1(w), " - conexão restabelecida"), 1) << memo1(w);
  EXPECT_EQ(utf8(w.statusConexao->text()), "");
  desk.db.connection().connect(desk.db.params()); // the test's own connection went with the server
  EXPECT_EQ(desk.db.scalar("select count(*) from pedido"), "3");
  EXPECT_FALSE(fs::exists(desk.buscados() / "noite.txt"));
  EXPECT_EQ(desk.mensagens(), std::vector<std::string>{});
}

// A tick of the other timer that falls due while a run works runs right after it, once,
// instead of being lost until its next tick a whole interval later; never inside it.
TEST(Unattended, WindowTickDuringARunComesRightAfterIt) {
  Desk desk;
  semear(desk);
  desk.iniSincronizador("60", "60");
  fv::gui::TfrmForcaVendas& w = desk.abrir(); // timers off: the ticks come from the test
  ASSERT_TRUE(desk.created);
  const fs::path troca = desk.enviar() / "ForcaVenda.TXT";
  // What the database and the send folder hold each time a run has ended.
  std::vector<std::string> fins;
  QObject::connect(&w, &fv::gui::TfrmForcaVendas::runFinished, [&] {
    fins.push_back(desk.db.scalar("select count(*) from pedido") + "/" +
                   (fs::exists(troca) ? std::to_string(fs::file_size(troca) > 0) : "-"));
  });

  arrive(desk, "lote", 95001, 40);
  w.tickImportacao();
  ASSERT_TRUE(w.runInProgress());
  w.tickExportacao();
  ASSERT_TRUE(desk.aguardar());
  EXPECT_EQ(fins, (std::vector<std::string>{"40/-", "40/1"}));

  // The import's tick during the export: the file that arrived meanwhile comes in after it.
  fins.clear();
  w.tickExportacao();
  ASSERT_TRUE(w.runInProgress());
  arrive(desk, "depois", 96001, 3);
  w.tickImportacao();
  ASSERT_TRUE(desk.aguardar());
  EXPECT_EQ(fins, (std::vector<std::string>{"40/1", "43/1"}));
  EXPECT_EQ(desk.mensagens(), std::vector<std::string>{});
}

// Left alone with the timers running: a file that fails never holds the next import. Its
// box comes after its run, does not wait for anyone, stays one box whatever fails next,
// and the good file dropped meanwhile comes in on the next tick.
TEST(Unattended, ABadFileNeverHoldsTheNextTimerImport) {
  Desk desk;
  semear(desk);
  desk.iniSincronizador("0", "1"); // export off; import every 70 s, 700 ms here
  desk.settings.timerSpeedup = 100;
  fv::gui::testing::setTestMode(false); // the real box, left open
  fv::gui::TfrmForcaVendas& w = desk.abrir(/*timers=*/true);
  ASSERT_TRUE(desk.created);
  auto caixas = [&] {
    return w.findChildren<QMessageBox*>(QStringLiteral("runMessage"), Qt::FindDirectChildrenOnly);
  };
  const fs::path erros = desk.driveC() / "bkp" / "ArqForcaVendas" / "Erros";

  const std::string ruim = "16|77001|||||1|10|12.345.678/0001-90|3|5|||||2024-05-17\r\n17|77001|"
                           "100||0||21.00|10.50|10.50|dois|\r\n|FIM|\r\n";
  fvtest::writeFile(desk.buscados() / "ruim.txt", ruim);
  ASSERT_TRUE(
      QTest::qWaitFor([&] { return caixas().size() == 1 && caixas()[0]->isVisible(); }, 10000));
  EXPECT_TRUE(fs::exists(erros / "ruim.txt"));
  EXPECT_NE(caixas()[0]->text().indexOf(QStringLiteral("ruim.txt")), -1);
  EXPECT_FALSE(w.abaImportacao()->lblUltimoErro->isHidden());
  EXPECT_NE(memo1(w).find("ruim.txt"), std::string::npos) << "the failure is in the log";
  EXPECT_NE(utf8(w.statusErro->text()).find("IMPORTAÇÃO COM ERRO"), std::string::npos);

  // The box stays open; the next ticks import what comes.
  arrive(desk, "bom", 77101, 2);
  ASSERT_TRUE(
      QTest::qWaitFor([&] { return desk.db.scalar("select count(*) from pedido") == "2"; }, 10000));
  EXPECT_TRUE(caixas()[0]->isVisible());
  fvtest::writeFile(desk.buscados() / "pior.txt", ruim);
  ASSERT_TRUE(QTest::qWaitFor([&] { return fs::exists(erros / "pior.txt"); }, 10000));
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return caixas()[0]->text().indexOf(QStringLiteral("pior.txt")) != -1; }, 10000));
  EXPECT_EQ(caixas().size(), 1) << "one box, its text the newest";
  caixas()[0]->accept();
  fv::gui::testing::setTestMode(true);
}

} // namespace
