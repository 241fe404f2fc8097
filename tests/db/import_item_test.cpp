// Order item records: the fixed-point line, both item rows, stock, promotions, the stock
// cap with its stock-out records, invoiced orders and the per-item totals.
#include "import_fixture.h"

namespace fvimport {
namespace {

// Adds nothing to ImportTest; the name groups the item-record cases.
class ItemImport : public ImportTest {};

TEST_F(ItemImport, WorkedExampleWritesBothRowsLowersStockAndTotals) {
  // baseValue 11.6667 against the unit price 10.50 gives the per-unit discount vldesc 1.1667;
  // lineValue 20.99 reaches only the audit copy, while pedidoitens still shows vlliq 21.0000.
  arquivo("p.txt", linhas({cabecalho(), item({{"discountPercent", "10"},
                                              {"baseValue", "11.6667"},
                                              {"lineValue", "20.99"}})}));
  importar();
  const std::string numped = q("select numped from pedido");
  EXPECT_EQ(q("select concat_ws('|', IdItemOrdivo, numped, codprod, punit, qt, vldesc, vlliq, "
              "dtpedido = current_date, codcli, ptabela, pcusto, vllucro, perlucro, vllucroreal, "
              "perlucroreal, vlcomissao, codfunc, promocao) from pedidoitens"),
            "9001|" + numped +
                "|100|10.5000|2.0000|1.1667|21.0000|1|10|10.5000|6.0000|10.17|43.57|11.33|48.57|"
                "0.58|5|N");
  // The audit copy keeps the tablet's quantity and line value.
  EXPECT_EQ(q("select concat_ws('|', numped, qt, vldesc, vlliq, vlcomissao) from pedidoitenstab"),
            numped + "|2.0000|1.1667|20.9900|0.58");
  // Stock of product 100 drops from 50 to 48 by the item's quantity of 2.
  EXPECT_EQ(q("select qtestoque from cadprod where codprod=100"), "48.000");
  // The header's PercComiss is the commission over the total: 0.58 / 21.00 × 100 = 2.761904761.
  EXPECT_EQ(q("select concat_ws('|', vltotal, vlliquido, vlorigin, vldesconto, vlcomissao, "
              "PercComiss, perlucro, perlucroreal, vlpcustovendareal) from pedido"),
            "21.00|21.00|21.00|0.00|0.58|2.761904761|96.857|42.8571428571429|12.00");
  EXPECT_EQ(q("select concat_ws('|', vltotal, vlliquido, vlcomissao) from pedidotab"),
            "21.00|21.00|0.58");
  // The order has no invoice date, so the invoiced flag stays off.
  EXPECT_FALSE(session.PedidoFaturado);
}

TEST_F(ItemImport, RepeatedItemZeroQuantityAndQuotes) {
  // Order 9001 has two identical lines of product 100 and a zero-quantity line of 101; order 9002
  // is type 5, the quote.
  arquivo("p.txt",
          linhas({cabecalho(), item(), item(), item({{"product", "101"}, {"quantity", "0"}}),
                  cabecalho({{"tabletOrderId", "9002"}, {"orderType", "5"}}),
                  item({{"tabletOrderId", "9002"}, {"quantity", "3"}})}));
  importar();
  // In an order this run created, a product on two lines is two items.
  EXPECT_EQ(q("select count(*) from pedidoitens"), "3");
  // Three rows in each table means the zero-quantity line wrote nothing: two lines of 100 in 9001
  // plus the one line of 9002.
  EXPECT_EQ(q("select count(*) from pedidoitenstab"), "3");
  // 2 for each sale line; the quote ("O") leaves the stock alone.
  EXPECT_EQ(q("select qtestoque from cadprod where codprod=100"), "46.000");
  // Product 101 keeps its 50 because its only line had quantity 0.
  EXPECT_EQ(q("select qtestoque from cadprod where codprod=101"), "50.000");
  // The quote's item is still written with its full quantity, even though its stock was not
  // touched.
  EXPECT_EQ(q("select qt from pedidoitens where IdItemOrdivo='9002'"), "3.0000");
}

TEST_F(ItemImport, InvoicedOrderGetsNoItemsNoStockNoTotals) {
  // dtfatura marks 9001 as invoiced, so the re-sent header finds an order that must not change.
  sql("INSERT INTO pedido (numped, IdItemOrdivo, codcli, codfunc, dtpedido, dtfatura, vltotal) "
      "VALUES (40, '9001', 10, 5, '2024-05-10', '2024-05-11', 99);");
  arquivo("p.txt", linhas({cabecalho(), item()}));
  importar();
  EXPECT_EQ(q("select count(*) from pedidoitens"), "0");
  EXPECT_EQ(q("select count(*) from pedidoitenstab"), "0");
  EXPECT_EQ(q("select qtestoque from cadprod where codprod=100"), "50.000");
  EXPECT_EQ(q("select vltotal from pedido"), "99.00");
  // The invoiced flag is left set in the session after the run.
  EXPECT_TRUE(session.PedidoFaturado);

  // An audit-only item right after is skipped while the flag stays set.
  opcoes.somenteAuditoria = true;
  arquivo("a.txt",
          linhas({cabecalho({{"tabletOrderId", "9100"}}), item({{"tabletOrderId", "9100"}})}));
  importar();
  // The new order's header still reaches the audit table; only its item is dropped.
  EXPECT_EQ(q("select count(*) from pedidotab where IdItemOrdivo='9100'"), "1");
  EXPECT_EQ(q("select count(*) from pedidoitenstab"), "0");
}

TEST_F(ItemImport, PromotionRunningTodayMarksBothRows) {
  // Promotion 1 runs from yesterday to tomorrow and covers 100; promotion 2 ended yesterday and
  // covers 101, so only 100 is marked.
  sql(R"(
INSERT INTO cadpromocao (CodPromocao, DtInicio, DtFim) VALUES (1, current_date - interval 1 day, current_date + interval 1 day);
INSERT INTO cadpromocao (CodPromocao, DtInicio, DtFim) VALUES (2, current_date - interval 9 day, current_date - interval 1 day);
INSERT INTO cadpromocaoitens (CodPromocao, CodProd, Preco) VALUES (1, 100, 9.9);
INSERT INTO cadpromocaoitens (CodPromocao, CodProd, Preco) VALUES (2, 101, 7);
)");
  arquivo("p.txt", linhas({cabecalho(), item(), item({{"product", "101"}})}));
  importar();
  EXPECT_EQ(q("select group_concat(concat(codprod, promocao) order by codprod) from pedidoitens"),
            "100S,101N");
  EXPECT_EQ(q("select group_concat(concat(codprod, promocao) order by codprod) from "
              "pedidoitenstab"),
            "100S,101N");
}

TEST_F(ItemImport, UnknownProductStillMakesAnItem) {
  arquivo("p.txt", linhas({cabecalho(), item({{"product", "999"}})}));
  importar();
  // With no product row, table price and cost are zero, so the whole line value 21.00 counts as
  // profit and the commission is zero.
  EXPECT_EQ(q("select concat_ws('|', qt, ptabela, pcusto, vlcomissao, vllucro, promocao) from "
              "pedidoitens"),
            "2.0000|0.0000|0.0000|0.00|21.00|N");
}

// One stock-cap scenario: the paramgerais switch, the run option, product 100's stock, the item
// quantity, the order type, and the expected item quantity and ruptura rows.
struct CapCase {
  const char* what;
  const char* verEstoqueForcaVendas;
  const char* verEstoque;
  std::string estoque, quantidade, tipo;
  const char* writtenQt; // nullptr: no pedidoitens row
  std::vector<std::string> rupturas;
};

// Lets gtest print only the description when a parameterised case fails.
void PrintTo(const CapCase& c, std::ostream* os) {
  *os << c.what;
}

class StockCap : public ImportTest, public ::testing::WithParamInterface<CapCase> {};

TEST_P(StockCap, CapsTheQuantityAndRecordsTheShortfall) {
  const CapCase& c = GetParam();
  sql(std::string("UPDATE paramgerais SET VerEstoqueForcaVendas='") + c.verEstoqueForcaVendas +
      "';\nUPDATE cadprod SET qtestoque=" + c.estoque + " WHERE codprod=100;");
  // The run option is set apart from the paramgerais column, and the cases vary both.
  opcoes.verEstoque = c.verEstoque;
  // Branch 3 and the unit price 10.555 show up in the ruptura rows; the price appears only in the
  // row without a branch.
  arquivo("p.txt", linhas({cabecalho({{"branch", "3"}, {"orderType", c.tipo}}),
                           item({{"quantity", c.quantidade}, {"unitPrice", "10.555"}})}));
  importar();
  const std::string numped = q("select numped from pedido");
  if (c.writtenQt) {
    EXPECT_EQ(q("select qt from pedidoitens"), c.writtenQt);
    EXPECT_EQ(q("select qt from pedidoitenstab"), c.quantidade + ".0000"); // the tablet's own
  } else {
    EXPECT_EQ(q("select count(*) from pedidoitens"), "0");
  }
  std::vector<std::string> rows;
  // Each ruptura row becomes one text: a NULL branch or price shows as '-', the date and number
  // checks show as 1, and the user is shown as hex so its Windows-1252 bytes compare exactly.
  fv::db::Query r(db.connection(), "r");
  r.setSql({"select concat_ws('|', ifnull(CodFilial,'-'), CodProd, CodCli, Qt, Data = "
            "current_date, Hora is not null, CodUsur, hex(Usuario), NumPed = " +
            numped + ", ifnull(vlunit,'-')) from ruptura order by CodRuptura"});
  r.open();
  for (; !r.eof(); r.next())
    rows.push_back(r.text(0));
  EXPECT_EQ(rows, c.rupturas);
}

// hex('FORCA VENDAS') and hex of 'FORÇA DE VENDAS' in Windows-1252 (Ç is C7).
const std::string kForca = "464F5243412056454E444153";
const std::string kForcaDe = "464F52C7412044452056454E444153";

// Stock 2 against 5 ordered writes 2 and records the shortfall of 3 twice: once without a branch
// as kForca with the price, and once for branch 3 as kForcaDe without it. With verEstoque 'N' only
// the first row appears, and an item with no stock left is not written, for zero and negative
// stock alike. Quotes and the switch at 'N' write the full 4 with no rows.
INSTANTIATE_TEST_SUITE_P(
    Cases, StockCap,
    ::testing::Values(CapCase{"stock serves all", "S", "S", "5", "3", "1", "3.0000", {}},
                      CapCase{"capped at the stock",
                              "S",
                              "S",
                              "2",
                              "5",
                              "1",
                              "2.0000",
                              {"-|100|10|3.0000|1|1|0|" + kForca + "|1|10.555",
                               "3|100|10|3.0000|1|1|0|" + kForcaDe + "|1|-"}},
                      CapCase{"no stock: nothing written",
                              "S",
                              "N",
                              "0",
                              "4",
                              "1",
                              nullptr,
                              {"-|100|10|4.0000|1|1|0|" + kForca + "|1|10.555"}},
                      CapCase{"negative stock",
                              "S",
                              "N",
                              "-1",
                              "4",
                              "1",
                              nullptr,
                              {"-|100|10|4.0000|1|1|0|" + kForca + "|1|10.555"}},
                      CapCase{"quotes are not capped", "S", "S", "0", "4", "5", "4.0000", {}},
                      CapCase{"cap switched off", "N", "S", "0", "4", "1", "4.0000", {}}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

} // namespace
} // namespace fvimport
