// The differences report, read from its placement list; expected lines written from the
// report's layout tables.
#include "print_fixture.h"
#include "review/RelatorioDiferencas.h"

using namespace fv::review;
using V = std::vector<std::string>;

namespace {

class ReviewDifferences : public fvtest::PrintFixture {
protected:
  void SetUp() override {
    PrintFixture::SetUp();
    db.run("CREATE TABLE pedidotab LIKE pedido;");
  }
  // A received order and, unless erpValue is negative, its ERP order.
  void order(int numped, const std::string& id, double received, double erpValue,
             const char* tipo = "E") {
    auto& c = db.connection();
    const std::string values =
        std::to_string(numped) + ", " + c.sqlText(id) + ", '2026-03-05', 7, '" + tipo + "', ";
    c.execute(
        "INSERT INTO pedidotab (numped, IdItemOrdivo, dtpedido, codcli, tipopedido, vlliquido) "
        "VALUES (" +
        values + std::to_string(received) + ")");
    if (erpValue >= 0)
      c.execute(
          "INSERT INTO pedido (numped, IdItemOrdivo, dtpedido, codcli, tipopedido, vlliquido) "
          "VALUES (" +
          std::to_string(numped + 5000) + ", " + c.sqlText(id) + ", '2026-03-05', 7, '" + tipo +
          "', " + std::to_string(erpValue) + ")");
  }
  fv::report::Document report(bool onlyOrders = false) {
    OrderList lista(db.connection());
    OrderFilter f;
    f.d1 = {2026, 3, 1};
    f.d2 = {2026, 3, 31};
    f.somentePedidos = onlyOrders;
    fv::report::Document d;
    RelatorioDiferencas(db.connection(), lista, f, kNow, d);
    return d;
  }
};

std::string dashes(int page, int row) {
  return std::to_string(page) + "\t" + std::to_string(row) + "\t1\tL\tdefault\t" +
         std::string(96, '-');
}

V totalsLine(int page, int row, const char* records, const char* deleted, const char* diff) {
  const std::string a = std::to_string(page) + "\t" + std::to_string(row) + "\t";
  return {a + "1\tL\t17b\tTOTAIS....: ", a + "20\tL\t17b\tREGISTROS.: " + records,
          a + "40\tL\t17b\tDELETADOS.: " + deleted, a + "80\tL\t17b\tDIFERENÇA.: " + diff};
}

TEST_F(ReviewDifferences, EmptyReportHasTheHeaderTheSeparatorAndZeroTotals) {
  order(10, "71", 100, 100);
  const auto d = report(true);
  EXPECT_EQ(d.setup().columns, 96);
  EXPECT_EQ(d.setup().pitch, fv::report::Pitch::Cpi12);
  V expected = {"1\t1\t48\tC\t12\tRELAÇÃO DE DIFERENÇAS ENTRE PEDIDOS",
                "1\t2\t48\tC\t17\tPERÍODO: 01/03/2026 A 31/03/2026",
                "1\t2\t100\tR\t20\t   Página: 1 de 1",
                "1\t3\t48\tC\t17\tTIPO DE PEDIDO: SOMENTE PEDIDOS",
                "1\t3\t96\tR\t20\t   Impresso em: 20/03/2026 14:05:09",
                "1\t4\t1\tL\t17b\tPEDIDO",
                "1\t4\t10\tL\t17b\tDATA",
                "1\t4\t20\tL\t17b\tCLIENTE",
                "1\t4\t60\tL\t17b\tTIPO",
                "1\t4\t70\tL\t17b\tORIGINAL",
                "1\t4\t82\tL\t17b\tVALOR",
                "1\t4\t90\tL\t17b\tDIFERENÇA",
                dashes(1, 5),
                dashes(1, 6)};
  const V totals = totalsLine(1, 7, "00", "00   0,00", "0,00");
  expected.insert(expected.end(), totals.begin(), totals.end());
  EXPECT_EQ(lines(d), expected);
}

TEST_F(ReviewDifferences, LoweredDeletedAndSharedIdLines) {
  order(10, "71", 100, 90);       // lowered
  order(11, "72", 55.5, -1, "B"); // deleted, bonus
  order(12, "7'3", 20, 25);       // raised; an id with a quote
  db.run("INSERT INTO pedido (numped, IdItemOrdivo, dtpedido, codcli, vlliquido) "
         "VALUES (6000, '7''3', '2026-03-05', 7, 26);");
  const auto d = report();
  EXPECT_EQ(rows(d, 1, 3, 3)[0], "1\t3\t48\tC\t17\tTIPO DE PEDIDO: TODOS OS TIPOS");
  // pedidotab is listed by NumPedExt (all NULL) then numped descending.
  V expected = {"1\t6\t1\tL\t17\t5012",          "1\t6\t10\tL\t17\t05/03/2026",
                "1\t6\t20\tL\t17\tMERCADO JOAO", "1\t6\t60\tL\t17\tPEDIDO",
                "1\t6\t70\tN\t17\t    20,00",    "1\t6\t80\tN\t17\t    25,00",
                "1\t6\t90\tN\t17\t    -5,00",    "1\t7\t1\tL\t17\tDELETADO",
                "1\t7\t10\tL\t17\t05/03/2026",   "1\t7\t20\tL\t17\tMERCADO JOAO",
                "1\t7\t60\tL\t17\tBONIFICAÇÃO",  "1\t7\t70\tN\t17\t    55,50",
                "1\t7\t80\tN\t17\t     0,00",    "1\t7\t90\tN\t17\t    55,50",
                "1\t8\t1\tL\t17\t5010",          "1\t8\t10\tL\t17\t05/03/2026",
                "1\t8\t20\tL\t17\tMERCADO JOAO", "1\t8\t60\tL\t17\tPEDIDO",
                "1\t8\t70\tN\t17\t   100,00",    "1\t8\t80\tN\t17\t    90,00",
                "1\t8\t90\tN\t17\t    10,00",    dashes(1, 9)};
  const V totals = totalsLine(1, 10, "03", "01   55,50", "60,50");
  expected.insert(expected.end(), totals.begin(), totals.end());
  EXPECT_EQ(rows(d, 1, 6, 66), expected);
  // The bonus type is printed in red.
  for (const auto& p : d.placements())
    EXPECT_EQ(p.ink == fv::report::Ink::Red, p.text == fv::cp1252("BONIFICAÇÃO")) << p.text;
}

TEST_F(ReviewDifferences, TheFiftyNinthLineGoesToPageTwo) {
  for (int i = 1; i <= 59; ++i)
    order(100 + i, "9" + std::to_string(i), 10, 9);
  const auto d = report();
  EXPECT_EQ(d.pageCount(), 2);
  // Received orders in descending number: 159 on line 6, the 58th (102) on line 63.
  EXPECT_EQ(rows(d, 1, 6, 6)[0], "1\t6\t1\tL\t17\t5159");
  EXPECT_EQ(rows(d, 1, 63, 63)[0], "1\t63\t1\tL\t17\t5102");
  EXPECT_EQ(rows(d, 2, 1, 1)[0], "2\t1\t48\tC\t12\tRELAÇÃO DE DIFERENÇAS ENTRE PEDIDOS");
  EXPECT_EQ(rows(d, 2, 2, 2)[1], "2\t2\t100\tR\t20\t   Página: 2 de 2");
  EXPECT_EQ(rows(d, 2, 6, 6)[0], "2\t6\t1\tL\t17\t5101");
  V tail = {dashes(2, 7)};
  const V totals = totalsLine(2, 8, "59", "00   0,00", "59,00");
  tail.insert(tail.end(), totals.begin(), totals.end());
  EXPECT_EQ(rows(d, 2, 7, 66), tail);
}

} // namespace
