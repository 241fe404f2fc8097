// Values from order files never change what a statement does, and a connection lost in
// the middle of a file leaves whole statements only.
#include "import_fixture.h"

namespace fvimport {
namespace {

class ImportSafety : public ImportTest {
protected:
  // Tables of the database and a checksum of the rows the import must not touch.
  std::string estado() {
    return q("select count(*) from information_schema.tables where table_schema=database() and "
             "table_name not in ('pedidotab', 'pedidoitenstab', 'forcavendas_claims')") +
           "|" + q("select count(*) from cadprod") + "|" +
           q("select sum(crc32(concat_ws('|', codprod, qtestoque, punit))) from cadprod") + "|" +
           q("select sum(crc32(concat_ws('|', codcli, cliente, cnpj))) from cadcliente") + "|" +
           q("select count(*) from cadfunc");
  }
};

TEST_F(ImportSafety, QuotedFieldsAreStoredLiterally) {
  const std::string id = "9001' OR '1'='1";
  const std::string lat = "x\\'; DROP TABLE a;#";
  const std::string lon = "'); DELETE FROM x;--";
  const std::string ie = "a\\b'c\"d%_";
  arquivo("p.txt",
          linhas({cliente({{"registration", ie}, {"postalCode", "0'0\\"}}),
                  cabecalho({{"tabletOrderId", id},
                             {"latitude", lat},
                             {"longitude", lon},
                             {"itemCount", "1' + (select 5) + '"}}),
                  item({{"tabletOrderId", id}, {"lineValue", "21'); DROP TABLE pedido; --"}})}));
  const std::string antes = estado();
  importar();
  EXPECT_EQ(q("select count(*) from pedido where IdItemOrdivo=" + db.connection().sqlText(id)),
            "1");
  EXPECT_EQ(q("select concat_ws('|', latitude, longitude) from pedido"), lat + "|" + lon);
  EXPECT_EQ(q("select IdItemOrdivo from pedidoitens"), id);
  EXPECT_EQ(q("select ie from cadcliente where cnpj='98.765.432/0001-10'"), ie);
  EXPECT_EQ(estado().substr(0, 3), antes.substr(0, 3)); // every table still there
  // cadprod changed only by the item's stock; customers by the one new row.
  EXPECT_EQ(q("select qtestoque from cadprod where codprod=100"), "48.000");
  EXPECT_NE(antes, estado());
  EXPECT_EQ(q("select count(*) from cadcliente"), "2");
}

TEST_F(ImportSafety, BareFieldThatIsNotANumberFailsBeforeItsStatement) {
  struct Case {
    const char* what;
    std::string bytes;
    const char* error;
  };
  sql("UPDATE paramgerais SET VerEstoqueForcaVendas='S';\nUPDATE cadprod SET qtestoque=0;");
  const std::vector<Case> cases = {
      {"seller", linhas({cabecalho({{"seller", "5, 0); DROP TABLE cadprod; --"}})}),
       "'5. 0); DROP TABLE cadprod; --' não é um número válido"},
      {"order number", linhas({cabecalho({{"tabletOrderNumber", "1 OR 1=1"}})}),
       "'1 OR 1=1' não é um número válido"},
      {"item price", linhas({cabecalho(), item({{"unitPrice", "10.5,2); DROP TABLE pedido; --"}})}),
       "não é um valor de ponto flutuante válido"},
      {"product code of a stock-out", linhas({cabecalho(), item({{"product", "100 OR 1=1"}})}),
       "'100 OR 1=1' não é um número inteiro válido"},
  };
  const std::string antes = estado();
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string nome = "a" + std::to_string(++n) + ".txt";
    arquivo(nome, c.bytes);
    const std::string erro = importarComErro();
    EXPECT_NE(erro.find(fv::cp1252(c.error)), std::string::npos) << erro;
    EXPECT_EQ(fvtest::readFile(backup() / nome), c.bytes);
  }
  EXPECT_EQ(estado(), antes);
  EXPECT_EQ(q("select count(*) from ruptura"), "0");
  EXPECT_EQ(q("select count(*) from pedidoitens"), "0");
  // The valid headers of the later cases went in; none of the attacked ones did.
  EXPECT_EQ(q("select count(*) from pedido where codfunc <> 5 or NumPedExt <> 1001"), "0");
}

TEST_F(ImportSafety, ConnectionKilledInTheMiddleOfAFile) {
  const std::string bytes = linhas({cabecalho(), item(), item({{"product", "101"}}),
                                    item({{"product", "102"}}), item({{"product", "103"}})});
  arquivo("p.txt", bytes);
  const std::string id = q("select connection_id()"); // the test's own connection
  fv::db::Query meu(ctx.conexao, "id");
  meu.setSql({"select connection_id()"});
  meu.open();
  const std::string alvo = meu.text(0);
  ASSERT_NE(alvo, id);
  obs.aoProcessar = [&] {
    if (obs.details[fv::Detail::LineNumber] == "LENDO LINHA..: 3" && obs.aoProcessar) {
      db.connection().execute("KILL " + alvo);
      obs.aoProcessar = nullptr;
    }
  };
  // The order is undone on the server, the connection made again and the order run again:
  // once, whole.
  EXPECT_EQ(importarComErro(), "");
  size_t tentativas = 0;
  for (const auto& e : obs.logEntries)
    if (e.text.find("Pedido \"9001\" (linha 1): nova tentativa 1 de 5") != std::string::npos)
      ++tentativas;
  EXPECT_EQ(tentativas, 1u);
  EXPECT_EQ(q("select count(*) from pedido"), "1");
  EXPECT_EQ(q("select count(*) from pedidotab"), "1");
  EXPECT_EQ(q("select group_concat(codprod order by codprod) from pedidoitens"), "100,101,102,103");
  EXPECT_EQ(q("select count(*) from pedidoitenstab"), "4");
  EXPECT_EQ(q("select p.numped = t.numped from pedido p, pedidotab t"), "1");
  EXPECT_EQ(fvtest::readFile(backup() / "p.txt"), bytes);
  EXPECT_FALSE(fs::exists(pasta() / "p.txt"));
}

} // namespace
} // namespace fvimport
