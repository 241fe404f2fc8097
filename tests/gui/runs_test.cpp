// The export and import runs started from their buttons: labels, lists and the order
// list refreshed by the import.
#include "desk.h"
#include "support/SampleOrders.h"

#include "gui/DateBox.h"
#include "gui/ImportTab.h"
#include "gui/OrderListTab.h"
#include "gui/QuarantineDialog.h"
#include "gui/RunTimer.h"
#include "gui/Widgets.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

using namespace fvgui;

namespace {

// The seller, customer and product the order files of these tests name.
void semearVenda(fvtest::TestDatabase& db) {
  db.run(R"(
    INSERT INTO cadfunc (codfunc, nome, tipovendedor) VALUES (5, 'ANA', 'I');
    INSERT INTO cadcliente (codcli, cliente, cnpj) VALUES
      (10, 'MERCADO CENTRAL', '12.345.678/0001-90');
    INSERT INTO cadprod (codprod, descricao, qtestoque, punit, pcusto, percomis, PerComissExt)
      VALUES (100, 'ARROZ', 50, 10.5, 6, 5, 8);
  )");
}

} // namespace

TEST(Runs, ExportAndImportFromTheButtons) {
  Desk desk;
  semearPedidos(desk.db);
  semearVenda(desk.db);
  desk.iniSincronizador("60", "60"); // the timers the import starts again stay quiet
  fv::gui::TfrmForcaVendas& w = desk.abrir();
  ASSERT_TRUE(desk.created);
  fv::gui::ImportTab* imp = w.abaImportacao();

  // Export with only "01 - Layout" checked.
  for (const auto& [caixa, check] : imp->caixas)
    if (check->isChecked() && std::string(caixa->tag) != "01") clicar(check);
  QTest::mouseClick(imp->btnExportacao, Qt::LeftButton);
  ASSERT_TRUE(desk.aguardar());
  EXPECT_EQ(desk.mensagens(), std::vector<std::string>{});
  EXPECT_EQ(fvtest::readFile(desk.enviar() / "ForcaVenda.TXT"), "01|2.29|\r\n");
  EXPECT_EQ(utf8(imp->Label16->text()), "EXPORTAÇÃO GERADA COM SUCESSO... 10/03/2026 09:30:00");
  EXPECT_EQ(utf8(w.Label10->text()), "C:\\Zelmor\\Sincronizador\\Arquivos\\Enviar");
  EXPECT_EQ(utf8(w.Label7->text()), "Processo");

  // Import one order file: an order with one item.
  fvtest::writeFile(desk.buscados() / "pedido1.txt",
                    fvtest::sampleHeader("7701", {{"dateTime", "2026-03-10 09:12:00"}}) + "\r\n" +
                        fvtest::sampleItem("7701") + "\r\n|FIM|\r\n");
  // The server dates the order by its own clock: widen the days, without a search.
  w.abaListaPedidos()->d1->setDate(QDate(2000, 1, 1));
  w.abaListaPedidos()->d2->setDate(QDate(2100, 1, 1));
  QTest::mouseClick(imp->btnImportacao, Qt::LeftButton);
  ASSERT_TRUE(desk.aguardar());
  EXPECT_EQ(desk.mensagens(), std::vector<std::string>{});
  const std::string numped = desk.db.scalar("select numped from pedido where IdItemOrdivo='7701'");
  ASSERT_NE(numped, "NULL");
  EXPECT_EQ(imp->Memo3->toPlainText().toStdString(), numped);
  EXPECT_EQ(imp->Memo4->toPlainText().toStdString(),
            "C:\\Zelmor\\Sincronizador\\Arquivos\\Buscados\\pedido1.txt");
  EXPECT_EQ(imp->memLista->toPlainText().toStdString(), "");
  EXPECT_NE(imp->Memo1->toPlainText().indexOf(QStringLiteral("Importando Arquivo")), -1);
  EXPECT_EQ(utf8(imp->Label17->text()), "Importação Realizada com Sucesso... 10/03/2026 09:30:00");
  EXPECT_TRUE(imp->btnImportacao->isEnabled());
  EXPECT_TRUE(w.TimerImportacao->running() && w.Timer1->running());
  EXPECT_FALSE(std::filesystem::exists(desk.buscados() / "pedido1.txt"));
  // The import refreshed the order list: the new order is listed.
  auto numeros = coluna(w.abaListaPedidos()->DBGrid1->model());
  EXPECT_NE(std::find(numeros.begin(), numeros.end(), numped), numeros.end());
}

// A failed import leaves the automation on: the button and timers come back, the failure
// stays in sight until an import succeeds, and the quarantine lists the file.
TEST(Runs, AutomationGoesOnAfterAFailedImport) {
  Desk desk;
  desk.db.run("CREATE TABLE pedidotab LIKE pedido;\nCREATE TABLE pedidoitenstab LIKE pedidoitens;");
  semearVenda(desk.db);
  desk.iniSincronizador("60", "60");
  fv::gui::TfrmForcaVendas& w = desk.abrir();
  ASSERT_TRUE(desk.created);
  fv::gui::ImportTab* imp = w.abaImportacao();
  const std::string cabecalho = fvtest::sampleHeader("7702", {{"dateTime", "2026-03-10 09:12:00"}});
  auto item = [](const std::string& qt) { return fvtest::sampleItem("7702", {{"quantity", qt}}); };
  fvtest::writeFile(desk.buscados() / "ruim.txt",
                    cabecalho + "\r\n" + item("dois") + "\r\n|FIM|\r\n");
  QTest::mouseClick(imp->btnImportacao, Qt::LeftButton);
  ASSERT_TRUE(desk.aguardar());
  ASSERT_EQ(desk.mensagens().size(), 1u); // the error box
  EXPECT_TRUE(imp->btnImportacao->isEnabled());
  EXPECT_TRUE(imp->btnExportacao->isEnabled());
  EXPECT_TRUE(w.TimerImportacao->running() && w.TimerExportacao->running() && w.Timer1->running());
  EXPECT_FALSE(imp->lblUltimoErro->isHidden());
  EXPECT_EQ(utf8(imp->lblUltimoErro->text()),
            "ÚLTIMA IMPORTAÇÃO COM ERRO: C:\\Zelmor\\Sincronizador\\Arquivos\\Buscados\\ruim.txt "
            "10/03/2026 09:30:00");
  EXPECT_EQ(desk.db.scalar("select count(*) from pedido"), "0");

  // The quarantine lists it with its error; sending it back corrected imports it.
  fvtest::writeFile(desk.driveC() / "bkp/ArqForcaVendas/Erros/ruim.txt",
                    cabecalho + "\r\n" + item("2") + "\r\n|FIM|\r\n");
  onModal<fv::gui::QuarantineDialog>([](fv::gui::QuarantineDialog* d) {
    EXPECT_EQ(d->lista->rowCount(), 1);
    EXPECT_EQ(d->lista->item(0, 0)->text().toStdString(), "ruim.txt");
    EXPECT_NE(d->lista->item(0, 1)->text().indexOf(QStringLiteral("'dois'")), -1);
    QTest::mouseClick(d->btnReenviar, Qt::LeftButton);
    EXPECT_EQ(d->lista->rowCount(), 0);
    QTest::mouseClick(d->btnFechar, Qt::LeftButton);
  });
  QTest::mouseClick(imp->btnQuarentena, Qt::LeftButton);
  ASSERT_TRUE(desk.aguardar());
  EXPECT_EQ(desk.mensagens(), std::vector<std::string>{});
  EXPECT_EQ(desk.db.scalar("select count(*) from pedidoitens"), "1");
  EXPECT_TRUE(imp->lblUltimoErro->isHidden());
}
