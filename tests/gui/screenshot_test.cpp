// Not a check: the picture of the main window for the README, taken on demand by running
// build/tests/fv_gui_tests under xvfb-run with QT_QPA_PLATFORM=xcb and the options
// --gtest_also_run_disabled_tests --gtest_filter='*Screenshot*'.
// FV_SCREENSHOT names the file (default docs/main-window.png), FV_SCREENSHOT_TAB=1 shows
// the order list instead of the first tab, FV_SCREENSHOT_WINDOW=details or login one of
// those windows, FV_SCREENSHOT_SCREEN=1 the whole screen around it. The preview's picture
// goes to FV_SCREENSHOT or docs/preview-window.png.
#include "desk.h"

#include "platform/text/Cp1252.h"

#include "gui/DateBox.h"
#include "gui/ImportTab.h"
#include "gui/OrderListTab.h"
#include "gui/ReportPreview.h"
#include "gui/TLogin.h"
#include "gui/TfrmDetalhes.h"
#include "review/DetailsQuery.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

using namespace fvgui;

// Not a check but a picture: it seeds demo orders, runs one export and one import through the
// buttons, then saves the main window, or the details or login window when FV_SCREENSHOT_WINDOW
// asks for one.
TEST(Screenshot, DISABLED_MainWindowWithDemoData) {
  Desk desk;
  semearPedidos(desk.db);
  // The script goes through fv::cp1252 so its accented names reach the database in that encoding;
  // seller 5, customers 10 and 11 and products 100 and 101 are the codes the order files below
  // name.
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
  // Builds one order file: a header, two item lines and the |FIM| line, each ended by CRLF. The
  // totals agree with the items: 2 × 10.50 = 21.00 plus 2 × 8 = 16.00 gives 37.00, and itemCount
  // is 2.
  auto pedido = [](const char* id, const char* cliente, const char* cnpj, const char* ext) {
    return headerLine({{"tabletOrderId", id},
                       {"currency", "1"},
                       {"paymentForm", "2"},
                       {"branch", "1"},
                       {"customerCode", cliente},
                       {"taxId", cnpj},
                       {"priceTable", "3"},
                       {"seller", "5"},
                       {"tabletOrderNumber", ext},
                       {"dateTime", "2026-03-10 09:12:00"},
                       {"total", "37.00"},
                       {"netTotal", "37.00"},
                       {"itemCount", "2"},
                       {"orderType", "1"}}) +
           "\r\n" +
           itemLine({{"tabletOrderId", id},
                     {"product", "100"},
                     {"discountPercent", "0"},
                     {"lineValue", "21.00"},
                     {"baseValue", "10.50"},
                     {"unitPrice", "10.50"},
                     {"quantity", "2"}}) +
           "\r\n" +
           itemLine({{"tabletOrderId", id},
                     {"product", "101"},
                     {"discountPercent", "0"},
                     {"lineValue", "16.00"},
                     {"baseValue", "8"},
                     {"unitPrice", "8"},
                     {"quantity", "2"}}) +
           "\r\n|FIM|\r\n";
  };
  // The two files differ in order id, customer, tax id and tablet order number; 2101 is the number
  // the details branch locates later.
  fvtest::writeFile(desk.buscados() / "PED_CARLOS_0001.txt",
                    pedido("8801", "10", "12.345.678/0001-90", "2101"));
  fvtest::writeFile(desk.buscados() / "PED_CARLOS_0002.txt",
                    pedido("8802", "11", "98.765.432/0001-10", "2102"));

  // FV_SCREENSHOT_ERROR=1: a third file whose item does not read, to show the failure line.
  if (qEnvironmentVariableIntValue("FV_SCREENSHOT_ERROR") == 1)
    fvtest::writeFile(desk.buscados() / "PED_CARLOS_0003.txt",
                      headerLine({{"tabletOrderId", "8803"},
                                  {"customerCode", "10"},
                                  {"taxId", "12.345.678/0001-90"},
                                  {"seller", "5"},
                                  {"dateTime", "2026-03-10 09:40:00"},
                                  {"orderType", "1"}}) +
                          "\r\n" +
                          itemLine({{"tabletOrderId", "8803"},
                                    {"product", "100"},
                                    {"baseValue", "10.50"},
                                    {"quantity", "dois"}}) +
                          "\r\n|FIM|\r\n");
  // The files are already in the Buscados folder before the window opens, so the import run
  // started below finds them.
  fv::gui::TfrmForcaVendas& w = desk.abrir();
  ASSERT_TRUE(desk.created);
  // Moving only the end of the list's date range to 2100 keeps the imported orders inside the list
  // the import refreshes, since the server dates them by its own clock.
  w.abaListaPedidos()->d2->setDate(QDate(2100, 1, 1));
  // Each run is waited for before the next starts, so the labels hold their result texts when the
  // picture is taken; a failed wait stops the test.
  w.abaImportacao()->btnExportacao->click();
  ASSERT_TRUE(desk.aguardar());
  w.abaImportacao()->btnImportacao->click();
  ASSERT_TRUE(desk.aguardar());
  if (qEnvironmentVariableIntValue("FV_SCREENSHOT_TAB") == 1) w.PageControl1->setCurrentIndex(1);

  // With FV_SCREENSHOT unset, the picture goes under the source tree's docs folder.
  QString file =
      qEnvironmentVariable("FV_SCREENSHOT", QStringLiteral(FV_SOURCE_DIR "/docs/main-window.png"));
  auto grab = [&file](QWidget* janela) {
    // The extra 300 ms wait lets the window finish painting after it is exposed.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(janela));
    QTest::qWait(300);
    // FV_SCREENSHOT_SCREEN=1: the whole screen, the window manager's frame included.
    const bool screen = qEnvironmentVariableIntValue("FV_SCREENSHOT_SCREEN") == 1;
    // grabWindow(0) takes the whole screen with the window manager's frame; otherwise it takes
    // only the window's native id.
    QPixmap picture = janela->screen()->grabWindow(screen ? 0 : janela->winId());
    if (screen) {
      ASSERT_FALSE(picture.isNull());
      EXPECT_TRUE(picture.save(file)) << file.toStdString();
      return;
    }
    // If the screen grab is empty or not the widget's size, QWidget::grab paints the widget itself
    // instead, so the saved picture is the window's client area.
    if (picture.isNull() || picture.size() != janela->size()) picture = janela->grab();
    ASSERT_FALSE(picture.isNull());
    EXPECT_TRUE(picture.save(file)) << file.toStdString();
  };
  // FV_SCREENSHOT_WINDOW=details or login: that window over the order list instead.
  const QString outra = qEnvironmentVariable("FV_SCREENSHOT_WINDOW");
  fv::gui::OrderListTab* lista = w.abaListaPedidos();
  if (outra == QLatin1String("details")) {
    // locate moves qryOriginal onto order 2101, the row readDetailsHeader reads to fill the
    // details header.
    lista->lista().qryOriginal.locate("NumPedExt", "2101"); // an imported order, with items
    fv::gui::TfrmDetalhes detalhes(w.context(),
                                   fv::review::readDetailsHeader(lista->lista().qryOriginal), &w);
    detalhes.show();
    grab(&detalhes);
  } else if (outra == QLatin1String("login")) {
    // The login window gets its number, external number and customer from qryLista's current row.
    const fv::db::Query& q = lista->lista().qryLista;
    fv::gui::TLogin login(w.context(), lista->lista().qryLista,
                          {q.text("numped"), q.text("NumPedExt"), q.text("cliente")}, &w);
    login.show();
    // Typing into ValorNome shows the field filled in the picture.
    QTest::keyClicks(login.ValorNome, "maria");
    grab(&login);
    login.reject();
  } else {
    grab(&w);
  }
  // No message box may have come up during the runs or the grabs.
  EXPECT_EQ(desk.mensagens(), std::vector<std::string>{});
}

// Seeds order 101 with five items and the company's and customer's addresses, opens the order list
// tab, presses F3 and saves the preview dialog that comes up.
TEST(Screenshot, DISABLED_PreviewOfADeliveryOrder) {
  Desk desk;
  semearPedidos(desk.db);
  // Each pedidoitens row refers to order 101 and one of the products 1 to 5 inserted just before
  // it.
  desk.db.run(fv::cp1252(R"(
    UPDATE paramgerais SET TipoImpForcaVenda = 1;
    UPDATE cadparametos SET ImprCabecalho = 'S';
    UPDATE cadempresa SET endereco = 'AV. DO SOL', numero = '1500', bairro = 'CENTRO',
      cidade = 'FORTALEZA', uf = 'CE', telefone = '(85) 3281-0000';
    UPDATE cadcliente SET fantasia = 'ACME', endereco = 'RUA DAS FLORES', numero = '12',
      bairro = 'ALDEOTA', cidade = 'FORTALEZA', uf = 'CE', cep = '60150-000',
      tel1 = '(85) 3224-1020', cnpj = '01.234.567/0001-89' WHERE codcli = 1;
    UPDATE pedido SET obs2 = 'ENTREGAR ATÉ 11H', dtprevisao = '2026-03-10' WHERE numped = 101;
    INSERT INTO cadprod (codprod, descricao, und) VALUES
      (1, 'ARROZ TIPO 1 5KG', 'FD'), (2, 'FEIJÃO CARIOCA 1KG', 'UN'),
      (3, 'AÇÚCAR CRISTAL 2KG', 'UN'), (4, 'CAFÉ TORRADO E MOÍDO 500G', 'UN'),
      (5, 'ÓLEO DE SOJA 900ML', 'CX');
    INSERT INTO pedidoitens (numped, codprod, qt, punit) VALUES
      (101, 1, 6, 27.9), (101, 2, 12, 8.49), (101, 3, 10, 4.78), (101, 4, 20, 17.9),
      (101, 5, 2, 89.9);
  )"));
  fv::gui::TfrmForcaVendas& w = desk.abrir();
  ASSERT_TRUE(desk.created);
  w.abaImportacao()->cbImprimir->setChecked(true);
  w.PageControl1->setCurrentIndex(1);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));

  // The handler sets this flag, and the test checks it only after the preview has been handled.
  bool saved = false;
  // The handler runs while the preview is open; shown is read below as the condition the test
  // waits on.
  auto shown = onModal<fv::gui::ReportPreview>([&](fv::gui::ReportPreview* p) {
    // As it opens: over the screen, the page at its width.
    EXPECT_TRUE(QTest::qWaitForWindowExposed(p));
    QTest::qWait(300);
    const QString file = qEnvironmentVariable(
        "FV_SCREENSHOT", QStringLiteral(FV_SOURCE_DIR "/docs/preview-window.png"));
    // The dialog's own pixels (under Xvfb the window manager's title bar grabs as black),
    // or with FV_SCREENSHOT_SCREEN=1 the whole screen.
    const QPixmap picture = qEnvironmentVariableIntValue("FV_SCREENSHOT_SCREEN") == 1
                                ? p->screen()->grabWindow(0)
                                : p->grab();
    saved = picture.save(file);
    // Accepting closes the modal preview, so control returns to the F3 key press and the test goes
    // on.
    p->accept();
  });
  QTest::keyClick(&w, Qt::Key_F3);
  // Polls for up to 20 s until the handler has run; if the preview never came up, the test stops
  // here.
  ASSERT_TRUE(QTest::qWaitFor([&] { return *shown; }, 20000));
  EXPECT_TRUE(saved);
  EXPECT_EQ(desk.mensagens(), std::vector<std::string>{});
}
