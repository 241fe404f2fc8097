// Order totals from the item rows: at the end of a run, after each item and on the audit
// copies, and the guards that keep the previous totals.
#include "import/Operations.h"
#include "import_fixture.h"
#include "platform/db/DbError.h"
#include "platform/text/Errors.h"

namespace fvimport {
namespace {

using fv::importacao::TotalsMode;

class Totals : public ImportTest {
protected:
  void SetUp() override {
    sql(R"(
CREATE TABLE pedidotab LIKE pedido;
CREATE TABLE pedidoitenstab LIKE pedidoitens;
INSERT INTO pedido (numped, vldesconto, vltotal) VALUES (7, 10, -1);
INSERT INTO pedidoitens (numped, qt, punit, vlliq, vlcomissao, vllucro, pcusto, vlcusto) VALUES (7, 2, 30, 60, 3, 10, 20, 1);
INSERT INTO pedidoitens (numped, qt, punit, vlliq, vlcomissao, vllucro, pcusto, vlcusto) VALUES (7, 1, 40, 40, 1.5, 5, 30, 2);
INSERT INTO pedidotab (numped, vldesconto, vltotal) VALUES (7, 10, -1);
INSERT INTO pedidoitenstab (numped, qt, punit, vlliq, vlcomissao, vllucro, pcusto, vlcusto) VALUES (7, 2, 30, 60, 3, 10, 20, 1);
INSERT INTO pedidoitenstab (numped, qt, punit, vlliq, vlcomissao, vllucro, pcusto, vlcusto) VALUES (7, 1, 40, 40, 1.5, 5, 30, 2);
INSERT INTO pedido (numped, vldesconto, vltotal) VALUES (8, 0, -1);
INSERT INTO pedidoitens (numped, qt, punit, vlliq) VALUES (8, 1, 0, 0);
INSERT INTO pedidotab (numped, vldesconto, vltotal) VALUES (8, 0, -1);
INSERT INTO pedidoitenstab (numped, qt, punit, vlliq) VALUES (8, 1, 0, 0);
)");
  }
  void recalcular(const std::string& numero, TotalsMode forma) {
    fv::importacao::Importacao imp(ctx, opcoes, session);
    fv::importacao::RecalcularTotaisPedido(imp, numero, forma);
  }
  std::string totais(const std::string& tabela, int numped) {
    return q("select concat_ws('|', vltotal, vlliquido, vlorigin, vldesconto, vlcusto, "
             "vlcomissao, PercComiss, perlucro, perlucroreal, vlpcustovenda, vlpcustovendareal) "
             "from " +
             tabela + " where numped=" + std::to_string(numped));
  }
};

// vlliq 60 + 40, discount 10; custo venda 2*(30-10) + 1*(40-5) = 75; custo real 2*20 + 30 = 70.
const std::string kEsperado =
    "100.00|90.00|90.00|10.00|3.00|4.50|5|25.000|22.2222222222222|75.00|70.00";

TEST_F(Totals, EveryModeWritesTheItemsAggregates) {
  recalcular("7", TotalsMode::FimDaImportacao);
  EXPECT_EQ(totais("pedido", 7), kEsperado);
  EXPECT_EQ(q("select vltotal from pedidotab"), "-1.00");

  sql("UPDATE pedido SET vltotal=-1;");
  recalcular("7", TotalsMode::PorItem);
  EXPECT_EQ(totais("pedido", 7), kEsperado);
  EXPECT_EQ(totais("pedidotab", 7), kEsperado);

  sql("UPDATE pedido SET vltotal=-1;\nUPDATE pedidotab SET vltotal=-1;");
  recalcular("7", TotalsMode::Auditoria);
  EXPECT_EQ(totais("pedidotab", 7), kEsperado);
  EXPECT_EQ(q("select vltotal from pedido where numped=7"), "-1.00");
}

// The real margin is computed in extended precision and written with 15 digits from that
// value: a double in between would move the last digit up (first) or down (second).
TEST_F(Totals, RealMarginDigitsComeFromTheExtendedValue) {
  sql(R"(
INSERT INTO pedido (numped, vldesconto) VALUES (20, 0), (21, 0);
INSERT INTO pedidoitens (numped, qt, vlliq, pcusto) VALUES (20, 1, 1.63, 0.92), (21, 1, 1.77, 1.31);
)");
  recalcular("20", TotalsMode::FimDaImportacao);
  recalcular("21", TotalsMode::FimDaImportacao);
  EXPECT_EQ(q("select group_concat(perlucroreal order by numped) from pedido where numped>=20"),
            "43.558282208589,25.9887005649717");
}

TEST_F(Totals, GuardsKeepThePreviousTotals) {
  // Items summing to zero without a discount, and an order without items, whose discount
  // would make a net total of -10 if it had an aggregate row: nothing, whenever the totals run.
  sql("INSERT INTO pedido (numped, vldesconto, vltotal) VALUES (9, 10, -1);\n"
      "INSERT INTO pedidotab (numped, vldesconto, vltotal) VALUES (9, 10, -1);");
  for (const char* numero : {"8", "9"})
    for (auto forma : {TotalsMode::FimDaImportacao, TotalsMode::PorItem, TotalsMode::Auditoria})
      recalcular(numero, forma);
  for (const char* tabela : {"pedido", "pedidotab"})
    EXPECT_EQ(q(std::string("select group_concat(concat_ws('/', vltotal, vlliquido) order by "
                            "numped) from ") +
                tabela + " where numped in (8, 9)"),
              "-1.00/0.00,-1.00/0.00")
        << tabela;
  // An invoiced order is left alone by the totals after an item.
  session.PedidoFaturado = true;
  recalcular("7", TotalsMode::PorItem);
  EXPECT_EQ(q("select vltotal from pedido where numped=7"), "-1.00");
  session.PedidoFaturado = false;
  // A discount above the items: negative net, written by the totals at the end of a run only.
  sql("UPDATE pedido SET vldesconto=150 WHERE numped=7;");
  recalcular("7", TotalsMode::PorItem);
  EXPECT_EQ(q("select vltotal from pedido where numped=7"), "-1.00");
  recalcular("7", TotalsMode::FimDaImportacao);
  EXPECT_EQ(q("select vlliquido from pedido where numped=7"), "-50.00");
}

TEST_F(Totals, UpdateFailuresIgnoredExceptInTheAuditForm) {
  sql("CREATE TRIGGER no_update BEFORE UPDATE ON pedido FOR EACH ROW SIGNAL SQLSTATE '45000' "
      "SET MESSAGE_TEXT = 'pedido locked';\n"
      "CREATE TRIGGER no_update_tab BEFORE UPDATE ON pedidotab FOR EACH ROW SIGNAL SQLSTATE "
      "'45000' SET MESSAGE_TEXT = 'pedidotab locked';");
  EXPECT_NO_THROW(recalcular("7", TotalsMode::FimDaImportacao));
  EXPECT_NO_THROW(recalcular("7", TotalsMode::PorItem));
  EXPECT_THROW(recalcular("7", TotalsMode::Auditoria), fv::db::DbError);
  // A number that is not a plain number never reaches the select.
  EXPECT_THROW(recalcular("7 or 1=1", TotalsMode::PorItem), fv::ConversionError);
}

} // namespace
} // namespace fvimport
