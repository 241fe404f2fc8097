// Audit-only runs: the tablet's orders into pedidotab and pedidoitenstab alone.
#include "import_fixture.h"

namespace fvimport {
namespace {

class AuditImport : public ImportTest {
protected:
  AuditImport() { opcoes.somenteAuditoria = true; }
};

TEST_F(AuditImport, WritesOnlyTheAuditTables) {
  sql("UPDATE paramgerais SET VerEstoqueForcaVendas='S';\nUPDATE cadprod SET qtestoque=0;");
  opcoes.verEstoque = "S";
  arquivo(
      "a.txt",
      linhas(
          {cliente(), cabecalho({{"orderType", "2"}}),
           item({{"discountPercent", "5"}, {"baseValue", "10"}, {"lineValue", "20.5"}}),
           item({{"product", "101"}, {"quantity", "0"}, {"baseValue", "8"}, {"lineValue", "0"}})}));
  importar();
  EXPECT_EQ(q("select count(*) from pedido"), "0");
  EXPECT_EQ(q("select count(*) from pedidoitens"), "0");
  EXPECT_EQ(q("select count(*) from ruptura"), "0");
  EXPECT_EQ(q("select count(*) from cadcliente"), "1");
  EXPECT_EQ(q("select sum(qtestoque) from cadprod"), "0.000");
  EXPECT_TRUE(obs.lists[fv::FileList::ImportedOrders].empty());
  EXPECT_EQ(session.PedidoNovoNaSessao, "");

  const std::string numped = q("select numped from pedidotab");
  EXPECT_EQ(q("select concat_ws('|', faturado, Estatistica, codusur, usuariodig, codcli, codfunc, "
              "NumPedExt, vltotal, vlliquido, QtItens, dtpedido, IdItemOrdivo, HrPedido, CodMoeda, "
              "CodForma, obs2, longitude, latitude, tipopedido, ifnull(CodTab,'-')) from "
              "pedidotab"),
            "N|S|5|TABLET|10|5|1001|20.50|20.50|1|2024-05-17|9001|14:32:10|1|2|entregar cedo|"
            "-46.63|-23.55|B|-");
  // X = 10 + 5 % of 10; the quantity-0 item is written too; dates from the audit order.
  EXPECT_EQ(q("select group_concat(concat_ws('|', numped = " + numped +
              ", codprod, punit, qt, vldesc, vlliq, dtpedido, codcli, codfunc, ptabela) order by "
              "codprod) from pedidoitenstab"),
            "1|100|10.5000|2.0000|10.5000|20.5000|2024-05-17|10|5|10.5000,"
            "1|101|10.5000|0.0000|8.0000|0.0000|2024-05-17|10|5|8.0000");
}

TEST_F(AuditImport, SecondImportOfTheSameOrderAddsOnlyItsNewItemsToTheCopy) {
  arquivo("a.txt", linhas({cabecalho(), item()}));
  importar();
  const std::string numped = q("select numped from pedidotab");
  arquivo("a.txt", linhas({cabecalho(), item(), item({{"product", "101"}})}));
  importar();
  EXPECT_EQ(q("select count(*) from pedidotab"), "1");
  EXPECT_EQ(q("select group_concat(concat(numped, ':', codprod) order by codprod) from "
              "pedidoitenstab"),
            numped + ":100," + numped + ":101");
}

TEST_F(AuditImport, UnknownCustomerGetsThePlaceholderAndTheMessage) {
  arquivo("a.txt", linhas({cabecalho({{"customerCode", "0"}, {"taxId", "44.444.444/0001-44"}})}));
  importar();
  const std::string placeholder =
      q("select codcli from cadcliente where cnpj='44.444.444/0001-44'");
  ASSERT_NE(placeholder, "NULL");
  EXPECT_EQ(q("select codcli from pedidotab"), placeholder);
  ASSERT_EQ(obs.messages.size(), 1u);
  EXPECT_EQ(obs.messages[0].text,
            fv::cp1252("Não foi encotrado o cliente com o CNPJ/CPF:     44.444.444/0001-44"));
}

} // namespace
} // namespace fvimport
