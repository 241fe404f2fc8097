// Customer records: new customers, placeholders completed, known customers edited.
#include "import_fixture.h"

namespace fvimport {
namespace {

class CustomerImport : public ImportTest {};

// Each column traces one rule through the seed: the 120-character trade name is cut to 99, the
// 40-character district loses its two leading spaces and is cut to 29, the name is trimmed and
// loses its accents, an empty second phone becomes (00)00000-0000, and city 3550308 supplies CEP
// 01000000, state SP, country 1058 and the upper-cased city name in place of the file's postal
// code and state.
TEST_F(CustomerImport, NewCustomerWithCityDataTelephonesAndCuts) {
  const std::string fantasia(120, 'F'), bairro(40, 'B');
  arquivo("c.txt", linhas({cliente({{"tradeName", fantasia},
                                    {"district", "  " + bairro},
                                    {"postalCode", "010"},
                                    {"name", fv::cp1252(" Mercado São João ")},
                                    {"phone2", ""},
                                    {"state", "RJ"}})}));
  importar();
  EXPECT_EQ(q("select concat_ws('|', cnpj, ifnull(cpf,'-'), CodFunc, cliente, length(fantasia), "
              "ie, ifnull(rg,'-'), tel1, tel2, endereco, length(bairro), cep, uf, numero, "
              "complemento, codmunicipio, obs, idCliente, dtcadastro = current_date, codpais, "
              "pais, cidade, ifnull(Apelido,'-')) from cadcliente where codcli <> 10"),
            "98.765.432/0001-10|-|5|Mercado Sao Joao|99|123456|-|(11)98765-4321|(00)00000-0000|"
            "Rua A|29|01000000|SP|100|fundos|3550308|cliente novo|777|1|1058|BRASIL|SAO PAULO|-");
}

// City 9 is no municipality of the seed, so the file's state and CEP stay and the country fields
// are 0 and empty; the ten-digit phone 1134567890 is written as (11)03456-7890, the registration
// goes to rg rather than ie, and the trade name goes to Apelido.
TEST_F(CustomerImport, CpfCustomerGoesToRgAndApelido) {
  arquivo(
      "c.txt",
      linhas({cliente({{"taxId", "111.222.333-44"}, {"city", "9"}, {"phone1", "1134567890"}})}));
  importar();
  EXPECT_EQ(q("select concat_ws('|', ifnull(cnpj,'-'), cpf, ifnull(ie,'-'), rg, tel1, uf, cep, "
              "codpais, pais, cidade, Apelido) from cadcliente where codcli <> 10"),
            "-|111.222.333-44|-|123456|(11)03456-7890|SP|01001-000|0|||Bom Preco");
}

// The header's code 0 with an unknown CNPJ makes a placeholder row; the customer record after it
// fills that row in, and the order keeps pointing at it.
TEST_F(CustomerImport, PlaceholderOfAnOrderIsCompletedNotDuplicated) {
  arquivo("p.txt",
          linhas({cabecalho({{"customerCode", "0"}, {"taxId", "98.765.432/0001-10"}}), cliente()}));
  importar();
  EXPECT_EQ(q("select count(*) from cadcliente where cnpj='98.765.432/0001-10'"), "1");
  EXPECT_EQ(q("select concat_ws('|', cliente, fantasia, CodFunc, cidade, codpais) from "
              "cadcliente where cnpj='98.765.432/0001-10'"),
            "Mercado Bom Preco|Bom Preco|5|SAO PAULO|1058");
  EXPECT_EQ(q("select codcli from pedido"),
            q("select codcli from cadcliente where cnpj='98.765.432/0001-10'"));
}

TEST_F(CustomerImport, EmptyTaxIdNeitherUpdatesNorDuplicates) {
  arquivo("c.txt", linhas({cliente({{"taxId", ""}}), cliente({{"taxId", ""}, {"name", "Outro"}})}));
  importar();
  // The first finds no empty cnpj or cpf and inserts (as a CPF); the second finds that row.
  EXPECT_EQ(q("select group_concat(concat(cliente, '|', ifnull(cnpj, '-'))) from cadcliente "
              "where cpf=''"),
            "Mercado Bom Preco|-");
  // Customer 10 from the seed plus the single row that both records share.
  EXPECT_EQ(q("select count(*) from cadcliente"), "2");
}

TEST_F(CustomerImport, KnownCustomerIsEditedOnlyInItsColumns) {
  // Columns the customer record must not touch: after the import they still read 3, 999 and X.
  sql("UPDATE cadcliente SET CodFunc=3, ie='999', cidade='X' WHERE codcli=10;");
  arquivo(
      "c.txt",
      linhas(
          {cliente({{"customerCode", "10"}, {"taxId", "12.345.678/0001-90"}, {"name", "Central"}}),
           cliente({{"customerCode", "55"}, {"taxId", "33.333.333/0001-33"}})}));
  importar();
  EXPECT_EQ(q("select concat_ws('|', cliente, fantasia, tel1, CodFunc, ie, cidade, "
              "codmunicipio, idCliente) from cadcliente where codcli=10"),
            "Central|Bom Preco|(11)98765-4321|3|999|X|3550308|777");
  // Not found by its CNPJ: a new row with the edited columns alone.
  EXPECT_EQ(q("select concat_ws('|', ifnull(cnpj,'-'), ifnull(CodFunc,'-'), cliente, uf) from "
              "cadcliente where codcli not in (10)"),
            "-|-|Mercado Bom Preco|SP");
}

TEST_F(CustomerImport, FailingUpdateWarnsAndGoesOn) {
  sql("INSERT INTO cadcliente (codcli, cnpj, cliente) VALUES (20, '98.765.432/0001-10', 'X');\n"
      "CREATE TRIGGER no_update BEFORE UPDATE ON cadcliente FOR EACH ROW SIGNAL SQLSTATE '45000' "
      "SET MESSAGE_TEXT = 'locked';");
  arquivo("c.txt", linhas({cliente(), cabecalho()}));
  importar();
  // The trigger refuses the update of row 20, which the record's CNPJ finds; the failure becomes
  // one warning, and the header after it is still imported.
  ASSERT_EQ(obs.messages.size(), 1u);
  EXPECT_EQ(obs.messages[0].text, "Erro ao atualizar cadastro de cliente");
  EXPECT_EQ(obs.messages[0].icon, fv::MessageIcon::Warning);
  EXPECT_EQ(q("select cliente from cadcliente where codcli=20"), "X");
  EXPECT_EQ(q("select count(*) from pedido"), "1"); // the import went on
}

TEST_F(CustomerImport, SkippedInAuditOnlyMode) {
  opcoes.somenteAuditoria = true;
  arquivo("c.txt", linhas({cliente()}));
  importar();
  // Only the seed's customer 10 remains, because the customer record wrote nothing.
  EXPECT_EQ(q("select count(*) from cadcliente"), "1");
}

} // namespace
} // namespace fvimport
