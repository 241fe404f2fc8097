// Printing from the window: "Imprimir [F3]", Enter in the grid and "    Diferenças" open
// the preview of their document, which prints to a queue of the private CUPS server; an
// empty list says there is no order to print.
#include "desk.h"

#include "gui/DateBox.h"
#include "gui/ImportTab.h"
#include "gui/OrderListTab.h"
#include "gui/ReportPreview.h"
#include "support/SampleOrders.h"
#include "support/TempDir.h"

#include <QDateEdit>
#include <QPlainTextEdit>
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

// A raw queue of the private CUPS server whose device is a file, for one test.
class FileQueue {
public:
  FileQueue() : server_(std::getenv("CUPS_SERVER") ? std::getenv("CUPS_SERVER") : "") {
    if (server_.empty()) return;
    fs::permissions(tmp_.path(), fs::perms::all); // cupsd may write as another user
    out_ = tmp_ / "out.prn";
    ok_ = std::system(("lpadmin -h " + server_ + " -p " + name + " -E -v file://" + out_.string() +
                       " -i " FV_FIXTURES_DIR "/pos/raw-receipt.ppd 2>/dev/null")
                          .c_str()) == 0;
  }
  ~FileQueue() {
    if (ok_) std::system(("lpadmin -h " + server_ + " -x " + name + " 2>/dev/null").c_str());
  }
  bool ready() const { return ok_; }
  // The bytes the job left in the file, once it has written them (empty after 10 s).
  std::string bytes() const {
    for (int i = 0; i < 100; ++i) {
      if (fs::exists(out_) && fs::file_size(out_) > 0) return fvtest::readFile(out_);
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return {};
  }
  const std::string name = "fv-window-" + std::to_string(getpid());

private:
  std::string server_;
  fvtest::TempDir tmp_;
  fs::path out_;
  bool ok_ = false;
};

TEST_F(PrintWindow, ThePreviewPrintsToAQueueInTextMode) {
  FileQueue queue;
  if (!std::getenv("CUPS_SERVER"))
    GTEST_SKIP() << "no private CUPS server (scripts/test-cups start)";
  ASSERT_TRUE(queue.ready());
  desk.janela().context().settings.pagePrinter = queue.name;
  bool printed = false;
  auto shown = onModal<fv::gui::ReportPreview>([&](fv::gui::ReportPreview* p) {
    printed = p->printTo(QString::fromStdString(queue.name));
    p->accept();
  });
  lista->btnImprimir->click();
  ASSERT_TRUE(QTest::qWaitFor([&] { return *shown; }, 20000));
  EXPECT_TRUE(printed);
  const std::string bytes = queue.bytes();
  EXPECT_EQ(bytes.rfind("\x1b@", 0), 0u);
  EXPECT_NE(bytes.find("ARROZ TIPO 1"), std::string::npos);
  EXPECT_EQ(bytes.back(), '\f');
}

// The documents of an import run are laid out on the run's thread and go straight to the
// page printer (here in text mode: the private queue takes raw jobs only).
TEST(PrintAfterImportInTheWindow, TheRunDrawsItsDocumentsAndPrintsThem) {
  FileQueue queue;
  if (!std::getenv("CUPS_SERVER"))
    GTEST_SKIP() << "no private CUPS server (scripts/test-cups start)";
  ASSERT_TRUE(queue.ready());
  Desk desk;
  semearAmostras(desk.db, 1);
  desk.iniSincronizador("60", "60");
  fvtest::writeFile(desk.driveC() / "Quelbra/ForcaVenda.ini",
                    "[CONFIGURACAO]\r\nImprime=1\r\nTpImpressora=0\r\n");
  desk.settings.pagePrinter = queue.name;
  fv::gui::TfrmForcaVendas& w = desk.abrir();
  ASSERT_TRUE(desk.created);
  fvtest::writeFile(desk.buscados() / "pedido.txt", fvtest::sampleOrderFile(86001, 1));
  w.btnImportacaoClick();
  ASSERT_TRUE(desk.aguardar());
  EXPECT_EQ(desk.db.scalar("select count(*) from pedido"), "1");
  const std::string bytes = queue.bytes();
  EXPECT_EQ(bytes.rfind("\x1b@", 0), 0u) << w.abaImportacao()->Memo1->toPlainText().toStdString();
  EXPECT_NE(bytes.find("ARROZ"), std::string::npos);
  EXPECT_EQ(desk.mensagens(), std::vector<std::string>{});
}

} // namespace
