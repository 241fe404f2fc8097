// Graphic mode and the preview: a delivery order as PDF read back with poppler's
// pdftotext (texts on their rows, a column's characters on one vertical line), and the
// preview window offscreen.
#include "db/print_fixture.h"
#include "gui/ReportPainter.h"
#include "gui/ReportPreview.h"
#include "gui/WorkerThread.h"
#include "printing/ImprimirOrcamento.h"
#include "printing/ImprimirPedidoEntrega.h"
#include "support/RunProgram.h"
#include "support/TempDir.h"

#include <cstdio>
#include <map>
#include <regex>

namespace {

class ReportOutput : public fvtest::PrintFixture {
protected:
  fv::report::Document deliveryOrder(int items) {
    addItems(items);
    fv::report::Document d;
    fv::printing::ImprimirPedidoEntrega(db.connection(), "1234", true, kNow, d);
    return d;
  }
  fvtest::TempDir dir;
};

TEST_F(ReportOutput, PdfHasTheTextsOnTheirRowsAndColumnsOnOneVerticalLine) {
  const auto d = deliveryOrder(3);
  const std::string pdf = (dir / "pedido.pdf").string();
  ASSERT_TRUE(fv::gui::writeReportPdf(d, QString::fromStdString(pdf)));

  const std::string layout = fvtest::shellOutput("pdftotext -layout '" + pdf + "' -");
  for (const char* rowText : {"Digitado por: PEDRO DIGITADOR", "LOJA MODELO",
                              "Numero: 0000001234   Dt.Pedido: 05/03/2026",
                              "Raz.Soc.:007 - MERCADO JOAO", "Total Liquido.:"})
    EXPECT_NE(layout.find(rowText), std::string::npos) << rowText << "\n" << layout;
  // An item row reads as one line, in column order.
  EXPECT_TRUE(std::regex_search(
      layout, std::regex("002 \\|000002 \\|PRODUTO 02\\.+\\|UN\\| +2\\| +1,500 +\\| +3,00")))
      << layout;

  // A column's characters stand on one vertical line: on the three item rows the
  // quantities with their bar, the unit prices and the subtotals each end at one x.
  const std::string bbox = fvtest::shellOutput("pdftotext -bbox '" + pdf + "' -");
  auto edges = [&bbox](const std::string& text, int group) {
    std::map<long, int> byX;
    const std::regex word("<word xMin=\"([0-9.]+)\"[^>]*xMax=\"([0-9.]+)\"[^>]*>" + text +
                          "</word>");
    for (auto it = std::sregex_iterator(bbox.begin(), bbox.end(), word);
         it != std::sregex_iterator(); ++it)
      ++byX[std::lround(std::stod((*it)[group]) * 100)];
    return byX;
  };
  for (const char* text : {"2\\|", "1,500", "3,00"}) {
    const auto ends = edges(text, 2);
    ASSERT_EQ(ends.size(), 1u) << text;
    EXPECT_EQ(ends.begin()->second, 3) << text;
  }
}

// An import run prints its documents from the window's worker thread: the pages drawn
// there are the pages drawn on the window's own.
TEST_F(ReportOutput, PdfDrawnOnAWorkerThreadReadsAsOnTheWindowsThread) {
  const auto d = deliveryOrder(3);
  std::string drawn;
  fv::gui::WorkerThread worker([&] { drawn = fv::gui::reportPdfBytes(d); });
  worker.start();
  worker.wait();
  const std::filesystem::path there = dir / "worker.pdf", here = dir / "window.pdf";
  fvtest::writeFile(there, drawn);
  fvtest::writeFile(here, fv::gui::reportPdfBytes(d));
  const std::string text = fvtest::shellOutput("pdftotext -layout '" + there.string() + "' -");
  EXPECT_NE(text.find("Raz.Soc.:007 - MERCADO JOAO"), std::string::npos) << text;
  EXPECT_EQ(text, fvtest::shellOutput("pdftotext -layout '" + here.string() + "' -"));
}

TEST_F(ReportOutput, PreviewShowsPagesZoomsAndSavesAsPdf) {
  const auto d = deliveryOrder(41); // two pages
  fv::gui::ReportPreview preview(d);
  preview.show();
  EXPECT_EQ(preview.windowTitle(), QStringLiteral("Pedido Entrega"));
  EXPECT_EQ(preview.page(), 1);
  preview.showPage(2);
  EXPECT_EQ(preview.page(), 2);
  preview.showPage(3);
  EXPECT_EQ(preview.page(), 2);
  preview.setZoom(2);
  EXPECT_DOUBLE_EQ(preview.zoom(), 2);

  const std::string saved = (dir / "salvo.pdf").string();
  ASSERT_TRUE(preview.saveAsPdf(QString::fromStdString(saved)));
  EXPECT_TRUE(
      std::regex_search(fvtest::shellOutput("pdfinfo '" + saved + "'"), std::regex("Pages: +2\n")));
  const std::string printed = (dir / "impresso.pdf").string();
  ASSERT_TRUE(preview.printTo(QString::fromStdString(printed)));
  const std::string text = fvtest::shellOutput("pdftotext -layout '" + printed + "' -");
  EXPECT_NE(text.find("Continua...."), std::string::npos);
  EXPECT_NE(text.find("Pagina: 2 de 2"), std::string::npos);
}

// The preview draws every text where text mode prints it: a value that would pass the
// line's right edge ends on it, whole. In the quote of an order of 12.345.678,90 the page
// number (placed to end at column 100 of 96) and the amounts end where the typist line
// does, on the last column; the page is not widened for them.
TEST_F(ReportOutput, PreviewKeepsWideValuesWholeOnTheLine) {
  db.run(R"(
    INSERT INTO cadprod (codprod, descricao, und, referencia, peso)
      VALUES (1, 'PRODUTO CARO', 'UN', 'R', 0.5);
    INSERT INTO pedidoitens (numped, codprod, qt, punit) VALUES (1234, 1, 1, 12345678.90);
  )");
  fv::report::Document d;
  fv::printing::ImprimirOrcamento(db.connection(), "1234", 12345678.90, kNow, d);
  fv::gui::ReportPreview preview(d);
  const std::string saved = (dir / "orcamento.pdf").string();
  ASSERT_TRUE(preview.saveAsPdf(QString::fromStdString(saved)));

  const std::string bbox = fvtest::shellOutput("pdftotext -bbox '" + saved + "' -");
  // The right edges of the words, in points.
  auto rightEdges = [&bbox](const std::string& text) {
    std::vector<double> out;
    const std::regex word("xMax=\"([0-9.]+)\"[^>]*>" + text + "</word>");
    for (auto it = std::sregex_iterator(bbox.begin(), bbox.end(), word);
         it != std::sregex_iterator(); ++it)
      out.push_back(std::stod((*it)[1]));
    return out;
  };
  const auto typist = rightEdges("DIGITADOR");
  ASSERT_EQ(typist.size(), 1u);
  const double lineEnd = typist[0]; // the typist line ends on column 96
  // Subtotal, gross and net totals; the net total meets its label ("Liquido:12.345...").
  const auto amounts = rightEdges("[^<]*12\\.345\\.678,90");
  ASSERT_EQ(amounts.size(), 3u);
  for (double x : amounts)
    EXPECT_NEAR(x, lineEnd, 0.5);
  const auto of = rightEdges("de");
  ASSERT_EQ(of.size(), 1u); // "Pagina: 1 de 1", whole, ends on the last column too
  const auto ones = rightEdges("1");
  EXPECT_NEAR(*std::max_element(ones.begin(), ones.end()), lineEnd, 0.5);
  EXPECT_NE(fvtest::shellOutput("pdftotext -layout '" + saved + "' -").find("Pagina: 1 de 1"),
            std::string::npos);
}

} // namespace
