// Bad order files and faults: each ends with a clear error or the silent path, the file's
// bytes in the backup folder, and no statement half done.
#include "import_fixture.h"

namespace fvimport {
namespace {

class BadInput : public ImportTest {};

using Consulta = std::function<std::string(const std::string&)>;

struct Case {
  const char* what;
  std::string bytes;
  const char* error; // a piece of the error text; nullptr when the run succeeds
  std::function<void(const Consulta&)> check;
};

TEST_F(BadInput, TableOfFiles) {
  const std::string mega(1 << 20, 'x');
  const std::string estranhos("\x00\x80\x81\x8D\x9F", 5);
  const std::vector<Case> cases = {
      {"header with 29 fields", linhas({cabecalho({}, 29), item()}),
       ", linha 1, registro 16 "
       "(\"16|9001||1|2||1|10|12.345.678/0001-90|3|5||1001|||2024-05-17"
       "\x85"
       "\"): "
       "List index out of bounds (29): o registro 16 tem 29 campos",
       [](const Consulta& q) { EXPECT_EQ(q("select count(*) from pedido"), "0"); }},
      {"number that does not convert", linhas({cabecalho(), item({{"baseValue", "1,2,3"}})}),
       "linha 2, registro 17 (\"17|9001|100||0||21.00|1,2,3|10.50|2|\"): '1,2,3' não é um valor "
       "de ponto flutuante válido",
       [](const Consulta& q) { EXPECT_EQ(q("select count(*) from pedidoitens"), "0"); }},
      {"time that does not read", linhas({cabecalho({{"dateTime", "2024-05-17 25:61:00"}})}),
       "' 25:61:00' não é uma hora válida",
       [](const Consulta& q) {
         EXPECT_EQ(q("select count(*) from pedido"), "0");
         EXPECT_EQ(q("select count(*) from pedidotab"), "0");
       }},
      {"empty file: still being written", "", nullptr,
       [](const Consulta& q) { EXPECT_EQ(q("select count(*) from log_geral"), "0"); }},
      {"end marker alone", "|FIM|\r\n", nullptr,
       [](const Consulta& q) { EXPECT_EQ(q("select count(*) from log_geral"), "1"); }},
      {"CR line ends", linhas({cabecalho(), item()}, "\r"), nullptr,
       [](const Consulta& q) { EXPECT_EQ(q("select count(*) from pedidoitens"), "1"); }},
      {"LF line ends and an empty line", linhas({cabecalho(), "", item()}, "\n"), nullptr,
       [](const Consulta& q) { EXPECT_EQ(q("select count(*) from pedidoitens"), "1"); }},
      {"accented bytes",
       linhas(
           {cabecalho({{"observation", fv::cp1252("ação Nº 5")}, {"longitude", fv::cp1252("é")}})}),
       nullptr,
       [](const Consulta& q) {
         EXPECT_EQ(q("select concat(obs2, '|', hex(longitude)) from pedido"), "acao N  5|E9");
       }},
      {"line of 1 MB", linhas({cabecalho({{"observation", mega}}), mega}), nullptr,
       [](const Consulta& q) { EXPECT_EQ(q("select length(obs2) from pedido"), "255"); }},
      {"bytes 00 and 80-9F", linhas({cabecalho({{"latitude", estranhos}}), estranhos + "|x|"}),
       nullptr,
       [](const Consulta& q) { EXPECT_EQ(q("select hex(latitude) from pedido"), "0080818D9F"); }},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    sql("DELETE FROM pedido;\nDELETE FROM log_geral;\nDROP TABLE IF EXISTS pedidotab;\n"
        "DROP TABLE IF EXISTS pedidoitenstab;\nDELETE FROM pedidoitens;\n"
        "DROP TABLE IF EXISTS forcavendas_claims;");
    const std::string nome = "caso" + std::to_string(++n) + ".txt";
    arquivo(nome, c.bytes);
    const std::string erro = importarComErro();
    if (c.error) {
      EXPECT_NE(erro.find(caminho(nome)), std::string::npos) << erro;
      EXPECT_NE(erro.find(fv::cp1252(c.error)), std::string::npos) << erro;
      EXPECT_NE(erro.find(fv::cp1252("Há uma cópia de segurança em ") + (backup() / nome).string()),
                std::string::npos)
          << erro;
      EXPECT_EQ(fvtest::readFile(backup() / "Erros" / nome), c.bytes);
    } else {
      EXPECT_EQ(erro, "");
    }
    if (c.bytes.empty()) { // no end marker: it waits where it is
      EXPECT_TRUE(fs::exists(pasta() / nome));
      EXPECT_FALSE(fs::exists(backup() / nome));
      fs::remove(pasta() / nome);
    } else {
      EXPECT_FALSE(fs::exists(pasta() / nome));
      EXPECT_EQ(fvtest::readFile(backup() / nome), c.bytes);
    }
    c.check([this](const std::string& s) { return q(s); });
  }
}

} // namespace
} // namespace fvimport
