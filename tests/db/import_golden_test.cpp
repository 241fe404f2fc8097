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
  arquivo("a.txt",
          linhas({cliente(), cliente({{2, "123.456.789-00"}, {1, "11"}, {10, "Joao da Silva"}}),
                  cliente({{2, "987.654.321-00"}, {10, "Maria"}, {15, "1234-5678"}, {37, "778"}}),
                  // A sale: a repeated product, a line beyond its stock, a promotion, a
                  // product the ERP does not have, a discount and a quantity of zero.
                  cabecalho({{17, "95.00"}, {18, "6"}}), item({{4, "10"}, {7, "11.6667"}}),
                  item({{2, "101"}, {9, "3"}, {8, "8.25"}, {7, "8.25"}, {6, "24.75"}}),
                  item({{9, "1.5"}}), item({{2, "102"}, {9, "5"}, {8, "7.25"}, {7, "7.25"}}),
                  item({{2, "4242"}, {9, "1"}}), item({{2, "101"}, {9, "0"}}),
                  // A quote by an external seller: no cap, no stock moved.
                  cabecalho({{1, "9002"}, {12, "1002"}, {25, "5"}, {10, "6"}}),
                  item({{1, "9002"}, {2, "101"}, {9, "4"}}), item({{1, "9002"}}),
                  // Placeholder customers: an unknown CNPJ with code 0 (a message), an
                  // unknown CPF with a code (silent).
                  cabecalho({{1, "9003"}, {12, "1003"}, {7, "0"}, {8, novoCnpj}, {25, "2"}}),
                  item({{1, "9003"}, {9, "1"}}),
                  cabecalho({{1, "9004"}, {12, "1004"}, {7, "10"}, {8, "555.666.777-88"}}),
                  item({{1, "9004"}, {2, "102"}, {9, "2"}})}));
  importar();
  // A re-send with one more order.
  arquivo("b.txt", linhas({cabecalho(), item(), cabecalho({{1, "9005"}, {12, "1005"}}),
                           item({{1, "9005"}, {2, "101"}, {9, "2"}})}));
  importar();
  // Audit-only: an order the ERP has and one it does not.
  opcoes.somenteAuditoria = true;
  arquivo("c.txt", linhas({cliente({{2, "44.555.666/0001-77"}}), cabecalho({{1, "9006"}}),
                           item({{1, "9006"}, {9, "7"}}), cabecalho(), item()}));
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
