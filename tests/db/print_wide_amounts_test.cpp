// Amounts wider than their field: an order with a unit price of 12.345.678,90 in every
// page document and in the differences report, read back from the ESC/P bytes as a
// dot-matrix printer places them. Every amount and page number prints whole, inside the
// line.
#include "platform/report/EscpText.h"
#include "platform/report/Geometry.h"
#include "platform/text/TextRoutines.h"
#include "print_fixture.h"
#include "printing/ImprimirOrcamento.h"
#include "printing/ImprimirPedidoEntrega.h"
#include "review/RelatorioDiferencas.h"
#include "support/EscpDecoder.h"

#include <functional>

using namespace fv::printing;
using fvtest::PrintedRun;

namespace {

constexpr double kPrice = 12345678.90;

class WideAmounts : public fvtest::PrintFixture {
protected:
  void SetUp() override {
    PrintFixture::SetUp();
    db.run(R"(
      INSERT INTO cadprod (codprod, descricao, und, referencia, peso)
        VALUES (1, 'PRODUTO CARO', 'UN', 'R', 0.5);
      INSERT INTO pedidoitens (numped, codprod, qt, punit) VALUES (1234, 1, 1, 12345678.90);
      UPDATE pedido SET vlliquido = 12345678.90;
    )");
  }

  // The runs of the document's bytes, each checked to end inside the line.
  static std::vector<PrintedRun> printed(const fv::report::Document& d) {
    const auto runs = fvtest::decodeEscp(fv::report::escpText(d));
    const int width = fv::report::gridWidth(d.setup());
    for (const PrintedRun& r : runs)
      EXPECT_LE(r.right(), width) << "page " << r.page << " row " << r.row << ": " << r.text;
    return runs;
  }
  // How many runs print exactly this text, blanks around it aside.
  static int count(const std::vector<PrintedRun>& runs, const std::string& text) {
    int n = 0;
    for (const PrintedRun& r : runs)
      n += fv::Trim(r.text) == text;
    return n;
  }
};

TEST_F(WideAmounts, EveryDocumentPrintsItsAmountsAndPageNumberWhole) {
  const struct {
    const char* name;
    std::function<void(fv::report::Document&)> layOut;
    const char* pageNumber; // nullptr: the layout has none
  } documents[] = {
      {"paged delivery order",
       [&](fv::report::Document& d) {
         ImprimirPedidoEntrega(db.connection(), "1234", true, kNow, d);
       },
       "Pagina: 1 de 1"},
      {"continuous delivery order",
       [&](fv::report::Document& d) {
         ImprimirPedidoEntregaContinuo(db.connection(), "1234", kNow, d);
       },
       nullptr},
      {"quote",
       [&](fv::report::Document& d) {
         ImprimirOrcamento(db.connection(), "1234", kPrice, kNow, d);
       },
       "Pagina: 1 de 1"},
  };
  for (const auto& doc : documents) {
    SCOPED_TRACE(doc.name);
    fv::report::Document d;
    doc.layOut(d);
    const auto runs = printed(d);
    EXPECT_EQ(count(runs, "12.345.678,900"), 1); // unit price
    EXPECT_EQ(count(runs, "12.345.678,90"), 3);  // subtotal, gross and net totals
    if (doc.pageNumber) {
      EXPECT_EQ(count(runs, doc.pageNumber), 1);
    }
    EXPECT_TRUE(fv::report::overlongTexts(d).empty());
  }
}

TEST_F(WideAmounts, DifferencesReportPrintsItsAmountsAndPageNumberWhole) {
  // A received order of 12.345.678,90 whose ERP order is gone.
  db.run(R"(
    CREATE TABLE pedidotab LIKE pedido;
    INSERT INTO pedidotab (numped, IdItemOrdivo, dtpedido, codcli, tipopedido, vlliquido)
      VALUES (10, '71', '2026-03-05', 7, 'E', 12345678.90);
  )");
  fv::review::OrderList lista(db.connection());
  fv::review::OrderFilter f;
  f.d1 = {2026, 3, 1};
  f.d2 = {2026, 3, 31};
  fv::report::Document d;
  fv::review::RelatorioDiferencas(db.connection(), lista, f, kNow, d);
  const auto runs = printed(d);
  EXPECT_EQ(count(runs, "12.345.678,90"), 2); // received value and difference
  EXPECT_EQ(count(runs, "DELETADOS.: 01   12.345.678,90"), 1);
  EXPECT_EQ(count(runs, "DIFERENCA.: 12.345.678,90"), 1);
  EXPECT_EQ(count(runs, "Pagina: 1 de 1"), 1);
}

} // namespace
