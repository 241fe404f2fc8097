// Order header records: the pedido row and its audit copy, duplicates, the customer.
#include "import_fixture.h"

namespace fvimport {
namespace {

// Adds nothing to ImportTest; the separate name only groups the header-record cases.
class HeaderImport : public ImportTest {};

TEST_F(HeaderImport, NewOrderWritesPedidoAndItsAuditCopy) {
  // With this setting on, the ERP row is expected to be blocked ('S'), while its audit copy in
  // pedidotab is expected to stay unblocked ('N').
  ctx.BloquearForcaVendas = "S";
  // The observation shows how obs2 is cleaned: '#' and the apostrophe each become a space, so
  // "entregar #cedo'n" is stored as "entregar  cedo n" with two spaces.
  arquivo("p.txt", linhas({cabecalho({{"observation", "entregar #cedo'n"}, {"orderType", "3"}})}));
  importar();

  const std::string numped = q("select numped from pedido");
  EXPECT_EQ(session.PedidoNovoNaSessao, "S");
  EXPECT_EQ(obs.lists[fv::FileList::ImportedOrders], std::vector<std::string>{numped});
  // orderType 3 lands in CodTab and codListaPreco while tipopedido is 'T'; dtpedido = current_date
  // yields 1 when the order is dated today.
  EXPECT_EQ(q("select concat_ws('|', CodTab, bloqueado, faturado, Estatistica, codusur, "
              "usuariodig, codcli, codfunc, vlcomissao, PercComiss, lote, NumPedExt, vltotal, "
              "vlliquido, QtItens, dtpedido = current_date, IdItemOrdivo, HrPedido, CodMoeda, "
              "CodForma, obs2, longitude, latitude, tipopedido, codListaPreco) from pedido"),
            "3|S|N|S|5|TABLET|10|5|0.00|0|0|1001|21.00|21.00|1|1|9001|14:32:10|1|2|"
            "entregar  cedo n|-46.63|-23.55|T|3");
  // The audit copy leaves CodTab and codListaPreco NULL (shown as '-') and is not blocked, unlike
  // the pedido row above.
  EXPECT_EQ(q("select concat_ws('|', ifnull(CodTab,'-'), bloqueado, faturado, codusur, codcli, "
              "NumPedExt, vltotal, dtpedido = current_date, IdItemOrdivo, HrPedido, obs2, "
              "tipopedido, ifnull(codListaPreco,'-')) from pedidotab"),
            "-|N|N|5|10|1001|21.00|1|9001|14:32:10|entregar  cedo n|T|-");
  // Both audit tables must exist in the current schema once the run is over.
  EXPECT_EQ(q("select count(*) from information_schema.tables where table_schema=database() "
              "and table_name in ('pedidotab','pedidoitenstab')"),
            "2");
}

TEST_F(HeaderImport, KnownTabletIdIsNotInsertedAgain) {
  arquivo("p.txt", linhas({cabecalho()}));
  importar();
  const std::string numped = q("select numped from pedido");
  // With the session wiped, order 9001 can only be recognised through the rows already stored, not
  // through anything the first run kept in memory.
  session = fv::ImportSession{}; // a program started afresh
  // Same tablet id, but an unknown tax id with customer code 0, which for a new order would create
  // a placeholder customer; here it must not.
  arquivo("p.txt", linhas({cabecalho({{"taxId", "00.000.000/0000-00"}, {"customerCode", "0"}})}));
  importar();
  EXPECT_EQ(q("select count(*) from pedido"), "1");
  EXPECT_EQ(q("select count(*) from pedidotab"), "1");
  EXPECT_EQ(q("select count(*) from cadcliente"), "1"); // no placeholder for a known order
  EXPECT_TRUE(obs.messages.empty());
  // Unlike a created order ("S" in the test above), a recognised one leaves the new-order flag
  // empty.
  EXPECT_EQ(session.PedidoNovoNaSessao, "");
  // The recognised order is still reported as imported, under its existing number.
  EXPECT_EQ(obs.lists[fv::FileList::ImportedOrders], std::vector<std::string>{numped});
}

TEST_F(HeaderImport, CustomerResolution) {
  // Customer 77 holds a CPF so that the last case can find it by tax id alone.
  sql("INSERT INTO cadcliente (codcli, cliente, cpf) VALUES (77, 'JOSE', '123.456.789-09');");
  struct Case {
    const char* what;
    std::string field7, field8;
    std::string codcli; // expected; "new" for the placeholder's code
    // Column of the placeholder that is expected to hold field8 (cnpj or cpf); nullptr when no
    // placeholder may be created.
    const char* placeholderColumn;
    bool message;
  };
  // In these cases an unknown tax id yields a placeholder, and the message appears only when the
  // customer code is 0; a tax id on file, or code 77 given with one, keeps the order on customer
  // 77.
  const std::vector<Case> cases = {
      {"unknown CNPJ, new customer", "0", "11.111.111/0001-11", "new", "cnpj", true},
      {"unknown CPF, new customer", "0", "111.222.333-44", "new", "cpf", true},
      {"known code, unknown CNPJ", "10", "22.222.222/0001-22", "new", "cnpj", false},
      {"code with a CNPJ some customer has", "77", "12.345.678/0001-90", "77", nullptr, false},
      {"new customer with a known CPF", "0", "123.456.789-09", "77", nullptr, false},
  };
  // Pre-incremented, so the cases use tablet ids 501 to 505 and none is taken for an order already
  // imported.
  int id = 500;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Cleared so the count below sees only this case's messages.
    obs.messages.clear();
    // Placeholders are searched above this code, so one made by an earlier case is not mistaken
    // for this case's; q gives "NULL" when nothing matches, which the branches below rely on.
    const std::string before = q("select max(codcli) from cadcliente");
    arquivo("p.txt", linhas({cabecalho({{"tabletOrderId", std::to_string(++id)},
                                        {"customerCode", c.field7},
                                        {"taxId", c.field8}})}));
    importar();
    const std::string placeholder =
        q("select codcli from cadcliente where cliente='CLIENTE SEM CADASTRO' and fantasia="
          "'CLIENTE SEM CADASTRO' and codcli > " +
          before);
    if (c.placeholderColumn) {
      ASSERT_NE(placeholder, "NULL");
      // The tax id's shape picks the column: the case with "11.111.111/0001-11" expects cnpj, and
      // the one with "111.222.333-44" expects cpf.
      EXPECT_EQ(q(std::string("select ") + c.placeholderColumn +
                  " from cadcliente where codcli=" + placeholder),
                c.field8);
    } else {
      EXPECT_EQ(placeholder, "NULL");
    }
    // A new customer's order must point at the placeholder just found; otherwise it points at the
    // expected code.
    EXPECT_EQ(q("select codcli from pedido where IdItemOrdivo='" + std::to_string(id) + "'"),
              c.codcli == "new" ? placeholder : c.codcli);
    ASSERT_EQ(obs.messages.size(), c.message ? 1u : 0u);
    if (c.message) {
      // The tax id follows the fixed text and its padding spaces verbatim; both sides are compared
      // after conversion with fv::cp1252.
      EXPECT_EQ(obs.messages[0].text,
                fv::cp1252("Não foi encotrado o cliente com o CNPJ/CPF:     ") + c.field8);
      EXPECT_EQ(obs.messages[0].caption, fv::cp1252("Atenção"));
      EXPECT_EQ(obs.messages[0].icon, fv::MessageIcon::Information);
    }
  }
}

} // namespace
} // namespace fvimport
