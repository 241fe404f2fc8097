// `forcavendas status`, the real executable, after the runs the real executable made: each
// state a monitor must tell apart, with the exit code its plugins expect, in words and as
// JSON.
#include "support/ProgramEnv.h"
#include "support/RunProgram.h"
#include "support/SampleOrders.h"
#include "support/TempDir.h"
#include "support/TestDatabase.h"

#include <functional>
#include <gtest/gtest.h>

namespace fs = std::filesystem;
using fvtest::writeFile;

namespace {

struct Office {
  Office() {
    fvtest::prepareProgramFolders(tmp, db.name());
    db.run(fvtest::kSampleOrderSeed);
  }
  fs::path buscados() const {
    return tmp / "drive_c" / "Zelmor" / "Sincronizador" / "Arquivos" / "Buscados";
  }
  fvtest::ProgramResult run(const std::vector<std::string>& args,
                            std::map<std::string, std::string> extra = {}) const {
    auto env = fvtest::programEnv(tmp);
    for (const auto& [k, v] : extra)
      env[k] = v;
    return fvtest::runProgram(args, env);
  }
  fvtest::TestDatabase db;
  fvtest::TempDir tmp;
};

struct Case {
  const char* name;
  std::function<void(Office&)> before;
  std::map<std::string, std::string> env;
  int status;
  const char* json;               // the JSON's status word
  std::vector<const char*> lines; // words that must be in the report
};

TEST(Status, EachStateItsExitCodeInWordsAndJson) {
  auto importTwo = [](Office& o) {
    writeFile(o.buscados() / "pedidos.txt", fvtest::sampleOrderFile(70001, 2));
    auto r = o.run({"import", "--no-print"});
    ASSERT_EQ(r.status, 0) << r.err;
  };
  const std::vector<Case> cases = {
      {"nothing ran yet",
       [](Office&) {},
       {},
       3,
       "unknown",
       {"FORCAVENDAS DESCONHECIDO - nenhuma execução registrada", "Banco de dados: responde",
        "Exportação: nenhuma registrada"}},
      {"an import that succeeded",
       importTwo,
       {},
       0,
       "ok",
       {"FORCAVENDAS OK - exportação e importação em dia | aguardando=0 quarentena=0",
        "concluída; 2 pedidos importados", "conexão sem criptografia",
        "Arquivos aguardando importação: 0"}},
      {"a quarantined file",
       [&](Office& o) {
         importTwo(o);
         writeFile(o.tmp / "drive_c" / "bkp" / "ArqForcaVendas" / "Erros" / "velho.txt",
                   "16|x|\r\n");
         writeFile(o.buscados() / "chegando.txt", "16|1|"); // still being written: it waits
         ASSERT_EQ(o.run({"import", "--no-print"}).status, 0);
       },
       {},
       1,
       "warning",
       {"FORCAVENDAS AVISO - 1 arquivo em quarentena em ", "Arquivos em quarentena: 1",
        "Arquivos aguardando importação: 1"}},
      {"an export that failed",
       [](Office& o) {
         writeFile(o.tmp / "drive_c" / "Zelmor" / "Sincronizador", "a file where a folder goes");
         ASSERT_EQ(o.run({"export", "--only", "01"}).status, 1);
       },
       {},
       2,
       "critical",
       {"FORCAVENDAS CRÍTICO - a última exportação falhou: ", "último sucesso: nenhum"}},
      {"the database away",
       importTwo,
       {{"FORCAVENDAS_DB_PORT", "1"}},
       2,
       "critical",
       {"FORCAVENDAS CRÍTICO - banco de dados indisponível: ", "Banco de dados: indisponível ("}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Office o;
    c.before(o);
    if (HasFatalFailure()) return;
    const auto text = o.run({"status"}, c.env);
    EXPECT_EQ(text.status, c.status) << text.out << text.err;
    for (const char* line : c.lines)
      EXPECT_NE(text.out.find(line), std::string::npos) << line << "\n" << text.out;
    EXPECT_EQ(text.err, "") << "status keeps stderr for trouble of its own";

    const auto json = o.run({"status", "--json"}, c.env);
    EXPECT_EQ(json.status, c.status);
    writeFile(o.tmp / "status.json", json.out);
    // Read by a JSON parser, as a monitoring agent reads it.
    const std::string parsed = fvtest::shellOutput(
        "python3 -c 'import json,sys; d=json.load(sys.stdin); print(d[\"status\"], "
        "d[\"exit_code\"], d[\"files_quarantined\"], (d[\"import\"] or {}).get(\"orders\"))' < " +
        (o.tmp / "status.json").string());
    EXPECT_EQ(parsed.substr(0, parsed.find(' ')), c.json) << json.out;
    EXPECT_EQ(std::stoi(parsed.substr(parsed.find(' ') + 1)), c.status) << parsed;
  }
}

} // namespace
