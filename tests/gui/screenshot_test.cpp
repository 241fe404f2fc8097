// Not a check: the picture of the main window for the README, taken on demand by running
// build/tests/fv_gui_tests under xvfb-run with QT_QPA_PLATFORM=xcb and the options
// --gtest_also_run_disabled_tests --gtest_filter='*Screenshot*'.
// FV_SCREENSHOT names the file (default docs/main-window.png), FV_SCREENSHOT_TAB=1 shows
// the order list instead of the first tab.
#include "desk.h"

#include "platform/text/Cp1252.h"

#include "gui/ImportTab.h"
#include "gui/OrderListTab.h"

#include <QDateEdit>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

using namespace fvgui;

TEST(Screenshot, DISABLED_MainWindowWithDemoData) {
  Desk desk;
  semearPedidos(desk.db);
  desk.db.run(fv::cp1252(R"(
    UPDATE paramgerais SET BloquearForcaVendas = 'N';
    INSERT INTO cadfunc (codfunc, nome, tipovendedor) VALUES (5, 'CARLOS VENDAS', 'I');
    INSERT INTO cadcliente (codcli, cliente, cnpj) VALUES
      (10, 'MERCADO CENTRAL', '12.345.678/0001-90'), (11, 'PADARIA PÃO QUENTE', '98.765.432/0001-10');
    INSERT INTO cadprod (codprod, descricao, und, qtestoque, punit, pcusto, percomis,
                         PerComissExt) VALUES
      (100, 'ARROZ TIPO 1 5KG', 'FD', 500, 10.5, 6, 5, 8),
      (101, 'FEIJÃO CARIOCA 1KG', 'UN', 500, 8, 4, 5, 8);
  )"));
  desk.iniSincronizador("5", "2");
  auto pedido = [](const char* id, const char* cliente, const char* cnpj, const char* ext) {
    return registro("16", 30,
                    {{1, id},
                     {3, "1"},
                     {4, "2"},
                     {6, "1"},
                     {7, cliente},
                     {8, cnpj},
                     {9, "3"},
                     {10, "5"},
                     {12, ext},
                     {15, "2026-03-10 09:12:00"},
                     {16, "37.00"},
                     {17, "37.00"},
                     {18, "2"},
                     {25, "1"}}) +
           "\r\n" +
           registro("17", 10,
                    {{1, id},
                     {2, "100"},
                     {4, "0"},
                     {6, "21.00"},
                     {7, "10.50"},
                     {8, "10.50"},
                     {9, "2"}}) +
           "\r\n" +
           registro("17", 10,
                    {{1, id}, {2, "101"}, {4, "0"}, {6, "16.00"}, {7, "8"}, {8, "8"}, {9, "2"}}) +
           "\r\n|FIM|\r\n";
  };
  fvtest::writeFile(desk.buscados() / "PED_CARLOS_0001.txt",
                    pedido("8801", "10", "12.345.678/0001-90", "2101"));
  fvtest::writeFile(desk.buscados() / "PED_CARLOS_0002.txt",
                    pedido("8802", "11", "98.765.432/0001-10", "2102"));

  // FV_SCREENSHOT_ERROR=1: a third file whose item does not read, to show the failure line.
  if (qEnvironmentVariableIntValue("FV_SCREENSHOT_ERROR") == 1)
    fvtest::writeFile(desk.buscados() / "PED_CARLOS_0003.txt",
                      registro("16", 30,
                               {{1, "8803"},
                                {7, "10"},
                                {8, "12.345.678/0001-90"},
                                {10, "5"},
                                {15, "2026-03-10 09:40:00"},
                                {25, "1"}}) +
                          "\r\n" +
                          registro("17", 10, {{1, "8803"}, {2, "100"}, {7, "10.50"}, {9, "dois"}}) +
                          "\r\n|FIM|\r\n");
  fv::gui::TfrmForcaVendas& w = desk.abrir();
  ASSERT_TRUE(desk.created);
  w.abaListaPedidos()->d2->setDate(QDate(2100, 1, 1));
  w.abaImportacao()->btnExportacao->click();
  w.abaImportacao()->btnImportacao->click();
  if (qEnvironmentVariableIntValue("FV_SCREENSHOT_TAB") == 1) w.PageControl1->setCurrentIndex(1);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  QTest::qWait(300);

  QString file =
      qEnvironmentVariable("FV_SCREENSHOT", QStringLiteral(FV_SOURCE_DIR "/docs/main-window.png"));
  QPixmap picture = w.screen()->grabWindow(w.winId());
  if (picture.isNull() || picture.size() != w.size()) picture = w.grab();
  ASSERT_FALSE(picture.isNull());
  EXPECT_TRUE(picture.save(file)) << file.toStdString();
  EXPECT_EQ(desk.mensagens(), std::vector<std::string>{});
}
