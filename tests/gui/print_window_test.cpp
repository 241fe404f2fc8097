// Printing from the window: "Imprimir [F3]", Enter in the grid and "    Diferenças" open
// the preview of their document, which prints to a queue of the private CUPS server; an
// empty list says there is no order to print.
#include "desk.h"

#include "gui/DateBox.h"
#include "gui/OrderListTab.h"
#include "gui/ReportPreview.h"
#include "support/TempDir.h"

#include <QDateEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <chrono>
#include <cstdlib>
#include <gtest/gtest.h>
#include <thread>
#include <unistd.h>

using namespace fvgui;

namespace {

class PrintWindow : public ::testing::Test {
protected:
  void SetUp() override {
    semearPedidos(desk.db);
    desk.db.run(R"(
      UPDATE paramgerais SET TipoImpForcaVenda=2;
      INSERT INTO cadprod (codprod, descricao, und) VALUES (100, 'ARROZ TIPO 1', 'FD');
      INSERT INTO pedidoitens (numped, codprod, qt, punit) VALUES (101, 100, 2, 3.5);
    )");
    desk.abrir();
    ASSERT_TRUE(desk.created);
    lista = desk.janela().abaListaPedidos();
    desk.janela().PageControl1->setCurrentWidget(lista);
    ASSERT_TRUE(ativa(&desk.janela()));
  }
  Desk desk;
  fv::gui::OrderListTab* lista = nullptr;
};

TEST_F(PrintWindow, F3AndEnterPreviewTheSelectedOrderAndTheReportButtonItsReport) {
  std::vector<std::string> titles;
  std::vector<int> pages;
  auto record = [&](fv::gui::ReportPreview* p) {
    titles.push_back(utf8(p->windowTitle()));
    pages.push_back(p->page());
    p->accept();
  };
  // The orders are laid out on the run's thread and previewed once that is done.
  auto shown = onModal<fv::gui::ReportPreview>(record);
  QTest::keyClick(&desk.janela(), Qt::Key_F3);
  ASSERT_TRUE(QTest::qWaitFor([&] { return *shown; }, 20000));
  shown = onModal<fv::gui::ReportPreview>(record);
  lista->DBGrid1->setFocus();
  QTest::keyClick(lista->DBGrid1, Qt::Key_Return);
  ASSERT_TRUE(QTest::qWaitFor([&] { return *shown; }, 20000));
  onModal<fv::gui::ReportPreview>(record);
  lista->AdvGlowButton1->click();
  EXPECT_EQ(titles, (std::vector<std::string>{"Pedido Entrega", "Pedido Entrega", "Diferenças"}));
  EXPECT_EQ(pages, (std::vector<int>{1, 1, 1}));
  EXPECT_TRUE(desk.mensagens().empty());
}

TEST_F(PrintWindow, AnEmptyListHasNoOrderToPrint) {
  lista->d1->setDate(QDate(2020, 1, 1));
  lista->d2->setDate(QDate(2020, 1, 2));
  lista->btnPesquisar->click();
  lista->btnImprimir->click();
  EXPECT_EQ(desk.mensagens(), (std::vector<std::string>{"Atenção|Não há pedido a ser impresso"}));
}

TEST_F(PrintWindow, ThePreviewPrintsToAQueueInTextMode) {
  const char* server = std::getenv("CUPS_SERVER");
  if (!server || !*server) GTEST_SKIP() << "no private CUPS server (scripts/test-cups start)";
  fvtest::TempDir tmp;
  fs::permissions(tmp.path(), fs::perms::all); // cupsd may write as another user
  const fs::path out = tmp / "out.prn";
  const std::string queue = "fv-window-" + std::to_string(getpid());
  ASSERT_EQ(std::system(("lpadmin -h " + std::string(server) + " -p " + queue + " -E -v file://" +
                         out.string() + " -i " FV_FIXTURES_DIR "/pos/raw-receipt.ppd 2>/dev/null")
                            .c_str()),
            0);
  desk.janela().context().settings.pagePrinter = queue;
  bool printed = false;
  auto shown = onModal<fv::gui::ReportPreview>([&](fv::gui::ReportPreview* p) {
    printed = p->printTo(QString::fromStdString(queue));
    p->accept();
  });
  lista->btnImprimir->click();
  ASSERT_TRUE(QTest::qWaitFor([&] { return *shown; }, 20000));
  EXPECT_TRUE(printed);
  std::string bytes;
  for (int i = 0; i < 100 && bytes.empty(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    if (fs::exists(out) && fs::file_size(out) > 0) bytes = fvtest::readFile(out);
  }
  std::system(("lpadmin -h " + std::string(server) + " -x " + queue + " 2>/dev/null").c_str());
  EXPECT_EQ(bytes.rfind("\x1b@", 0), 0u);
  EXPECT_NE(bytes.find("ARROZ TIPO 1"), std::string::npos);
  EXPECT_EQ(bytes.back(), '\f');
}

} // namespace
