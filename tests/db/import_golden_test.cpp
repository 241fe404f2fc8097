// Every row the import writes, for a small set of files that meets each of its paths
// (customers of each kind, repeated products, stock caps and stock-outs, a promotion, an
// unknown product, a quote, placeholder customers, a re-send, an audit-only run), compared
// with the rows kept in tests/fixtures/import/golden-rows.txt. Any change to how the import
// reads or writes must leave them as they are. FV_UPDATE_GOLDEN=1 writes the file anew.
#include "import_fixture.h"

#include <cstdlib>

namespace fvimport {
namespace {

const fs::path kGolden = fs::path(FV_FIXTURES_DIR) / "import" / "golden-rows.txt";

class GoldenRows : public ImportTest {
protected:
  // The rows of one table in a fixed order, one a line; values that depend on the day or the
  // clock, and numbers the server hands out in sequence, are left out or named.
  std::string tabela(const std::string& nome, const std::string& ordem,
                     const std::vector<std::string>& fora = {}) {
    fv::db::Query c(db.connection(), "colunas");
    c.setSql({"select column_name, data_type, extra from information_schema.columns",
              "where table_schema=database() and table_name='" + nome + "'",
              "order by ordinal_position"});
    c.open();
    std::string expr;
    for (; !c.eof(); c.next()) {
      const std::string coluna = c.text("column_name");
      if (std::find(fora.begin(), fora.end(), coluna) != fora.end()) continue;
      if (c.text("extra").find("auto_increment") != std::string::npos && coluna != "numped" &&
          coluna != "codcli" && coluna != "codprod")
        continue;
      std::string valor = "`" + coluna + "`";
      if (c.text("data_type") == "date") valor = "if(" + valor + "=curdate(),'HOJE'," + valor + ")";
      expr += (expr.empty() ? "" : ",'|',") + ("ifnull(" + valor + ",'NULL')");
    }
    fv::db::Query q(db.connection(), "linhas");
    q.setSql({"select concat(" + expr + ") as linha from " + nome + " order by " + ordem});
    q.open();
    std::string out = "== " + nome + "\n";
    for (; !q.eof(); q.next())
      out += q.text("linha") + "\n";
    return out;
  }

  std::string linhasGravadas() {
    return tabela("pedido", "numped") + tabela("pedidotab", "numped") +
           tabela("pedidoitens", "coditem") + tabela("pedidoitenstab", "numped, coditem") +
           tabela("ruptura", "CodRuptura", {"Hora"}) + tabela("cadcliente", "codcli") +
           tabela("cadprod", "codprod") + tabela("log_geral", "id", {"hora"}) +
           tabela("forcavendas_claims", "IdItemOrdivo", {"claimed_at", "host"});
  }
};

TEST_F(GoldenRows, EveryRowTheImportWritesStaysAsItIs) {
  sql(R"(
UPDATE paramgerais SET VerEstoqueForcaVendas='S';
UPDATE cadparametos SET verestoque='S';
UPDATE cadprod SET qtestoque=1 WHERE codprod=101;
INSERT INTO cadprod (codprod, descricao, qtestoque, punit, pcusto, percomis, PerComissExt, iss, percustoop, vlcustooperacional) VALUES (102, 'OLEO', 4, 7.25, 5, 3, 4, 2, 1, 0.5);
INSERT INTO cadfunc (codfunc, nome, tipovendedor) VALUES (6, 'BETO', 'E');
INSERT INTO cadcliente (codcli, cliente, cpf) VALUES (11, 'JOAO', '123.456.789-00');
INSERT INTO cadpromocao (CodPromocao, DtInicio, DtFim) VALUES (1, current_date - interval 1 day, current_date + interval 1 day);
INSERT INTO cadpromocaoitens (CodPromocao, CodProd, Preco) VALUES (1, 102, 6.9);
)");
  opcoes.verEstoque = "S";
  const std::string novoCnpj = "11.222.333/0001-44";
  arquivo(
      "a.txt",
      linhas({cliente(),
              cliente(
                  {{"taxId", "123.456.789-00"}, {"customerCode", "11"}, {"name", "Joao da Silva"}}),
              cliente({{"taxId", "987.654.321-00"},
                       {"name", "Maria"},
                       {"phone1", "1234-5678"},
                       {"tabletCustomerId", "778"}}),
              // A sale: a repeated product, a line beyond its stock, a promotion, a
              // product the ERP does not have, a discount and a quantity of zero.
              cabecalho({{"netTotal", "95.00"}, {"itemCount", "6"}}),
              item({{"discountPercent", "10"}, {"baseValue", "11.6667"}}),
              item({{"product", "101"},
                    {"quantity", "3"},
                    {"unitPrice", "8.25"},
                    {"baseValue", "8.25"},
                    {"lineValue", "24.75"}}),
              item({{"quantity", "1.5"}}),
              item({{"product", "102"},
                    {"quantity", "5"},
                    {"unitPrice", "7.25"},
                    {"baseValue", "7.25"}}),
              item({{"product", "4242"}, {"quantity", "1"}}),
              item({{"product", "101"}, {"quantity", "0"}}),
              // A quote by an external seller: no cap, no stock moved.
              cabecalho({{"tabletOrderId", "9002"},
                         {"tabletOrderNumber", "1002"},
                         {"orderType", "5"},
                         {"seller", "6"}}),
              item({{"tabletOrderId", "9002"}, {"product", "101"}, {"quantity", "4"}}),
              item({{"tabletOrderId", "9002"}}),
              // Placeholder customers: an unknown CNPJ with code 0 (a message), an
              // unknown CPF with a code (silent).
              cabecalho({{"tabletOrderId", "9003"},
                         {"tabletOrderNumber", "1003"},
                         {"customerCode", "0"},
                         {"taxId", novoCnpj},
                         {"orderType", "2"}}),
              item({{"tabletOrderId", "9003"}, {"quantity", "1"}}),
              cabecalho({{"tabletOrderId", "9004"},
                         {"tabletOrderNumber", "1004"},
                         {"customerCode", "10"},
                         {"taxId", "555.666.777-88"}}),
              item({{"tabletOrderId", "9004"}, {"product", "102"}, {"quantity", "2"}})}));
  importar();
  // A re-send with one more order.
  arquivo("b.txt",
          linhas({cabecalho(), item(),
                  cabecalho({{"tabletOrderId", "9005"}, {"tabletOrderNumber", "1005"}}),
                  item({{"tabletOrderId", "9005"}, {"product", "101"}, {"quantity", "2"}})}));
  importar();
  // Audit-only: an order the ERP has and one it does not.
  opcoes.somenteAuditoria = true;
  arquivo(
      "c.txt",
      linhas({cliente({{"taxId", "44.555.666/0001-77"}}), cabecalho({{"tabletOrderId", "9006"}}),
              item({{"tabletOrderId", "9006"}, {"quantity", "7"}}), cabecalho(), item()}));
  importar();

  const std::string linhas = linhasGravadas();
  if (std::getenv("FV_UPDATE_GOLDEN")) {
    fs::create_directories(kGolden.parent_path());
    fvtest::writeFile(kGolden, linhas);
  }
  EXPECT_EQ(linhas, fvtest::readFile(kGolden));
}

} // namespace
} // namespace fvimport
