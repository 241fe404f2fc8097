// An order is in the ERP whole or not at all, exactly once: files still being written wait,
// a failing order rolls back alone, a file re-sent adds nothing it already gave, audit
// copies carry their order's number, and one importer works on a database at a time.
#include "import/ImportLock.h"
#include "import/Quarantine.h"
#include "import_fixture.h"

#include <sys/stat.h>

namespace fvimport {
namespace {

class Integrity : public ImportTest {
protected:
  Integrity() {
    sql("CREATE TABLE pedidotab LIKE pedido;\nCREATE TABLE pedidoitenstab LIKE pedidoitens;");
  }
  // Every table the import writes, as one text, for before/after comparisons.
  std::string tabelas() {
    return q("select concat_ws('/', (select count(*) from pedido), "
             "(select count(*) from pedidoitens), (select count(*) from pedidotab), "
             "(select count(*) from pedidoitenstab), (select count(*) from ruptura), "
             "(select group_concat(qtestoque order by codprod) from cadprod))");
  }
  void estoqueComRuptura() {
    sql("UPDATE paramgerais SET VerEstoqueForcaVendas='S';\n"
        "UPDATE cadprod SET qtestoque=1 WHERE codprod=101;");
    opcoes.verEstoque = "S";
  }
};

// Two orders: 9001 (product 100, then 101 beyond its stock) and 9002 (100 twice, then 101).
std::vector<std::string> DoisPedidos(const std::string& terceiroItem = "2") {
  return {cabecalho(),
          item(),
          item({{"product", "101"}, {"quantity", "3"}}),
          cabecalho({{"tabletOrderId", "9002"}, {"tabletOrderNumber", "1002"}}),
          item({{"tabletOrderId", "9002"}}),
          item({{"tabletOrderId", "9002"}}),
          item({{"tabletOrderId", "9002"}, {"product", "101"}, {"quantity", terceiroItem}})};
}

TEST_F(Integrity, AFileStillBeingWrittenWaitsThenIsImportedOnce) {
  estoqueComRuptura();
  const std::string todo = linhas(DoisPedidos());
  const size_t corteNaLinha = todo.find("\r\n17|9002") + 2; // cut at a line end
  const size_t corteNoMeio = todo.find("|9002|", corteNaLinha) + 3;
  const std::string antes = tabelas();
  for (size_t corte : {corteNaLinha, corteNoMeio}) {
    arquivo("p.txt", todo.substr(0, corte));
    EXPECT_EQ(importarComErro(), "");
    EXPECT_EQ(tabelas(), antes) << corte;
    EXPECT_TRUE(fs::exists(pasta() / "p.txt"));
  }
  EXPECT_EQ(obs.memo1().size(), 1u); // said once, not at every run
  EXPECT_NE(obs.memo1()[0].find("aguardando o fim do arquivo"), std::string::npos);

  arquivo("p.txt", todo); // the synchroniser finished writing it
  EXPECT_EQ(importarComErro(), "");
  EXPECT_FALSE(fs::exists(pasta() / "p.txt"));
  EXPECT_EQ(q("select group_concat(IdItemOrdivo order by numped) from pedido"), "9001,9002");
  EXPECT_EQ(q("select group_concat(concat(IdItemOrdivo, ':', codprod) order by coditem) "
              "from pedidoitens"),
            "9001:100,9001:101,9002:100,9002:100");
  // 101 beyond its stock in each order (capped to 1, then to 0): its two stock-out rows each.
  EXPECT_EQ(q("select count(*) from ruptura"), "4");
}

TEST_F(Integrity, AFileIncompleteForTooLongGoesToQuarantine) {
  ctx.settings.incompleteMinutes = 10;
  const fs::path p = arquivo("p.txt", cabecalho() + "\r\n");
  fs::last_write_time(p, fs::file_time_type::clock::now() - std::chrono::minutes(11));
  EXPECT_EQ(importarComErro(), "");
  EXPECT_FALSE(fs::exists(p));
  const auto quarentena = fv::importacao::listQuarantined(ctx.settings.driveC);
  ASSERT_EQ(quarentena.size(), 1u);
  EXPECT_NE(quarentena[0].error.find("incompleto: sem o fim"), std::string::npos);
  EXPECT_EQ(q("select count(*) from pedido"), "0");
}

TEST_F(Integrity, AFailingOrderRollsBackAloneAndTheResendAddsOnlyWhatIsMissing) {
  estoqueComRuptura();
  arquivo("p.txt", linhas(DoisPedidos("2x")));
  const std::string erro = importarComErro();
  EXPECT_NE(erro.find("linha 7, registro 17"), std::string::npos) << erro;
  EXPECT_NE(erro.find("O pedido \"9002\" foi desfeito"), std::string::npos) << erro;
  // 9001 whole (with its stock-outs), nothing of 9002.
  EXPECT_EQ(tabelas(), "1/2/1/2/2/48.000,0.000");
  EXPECT_TRUE(fs::exists(backup() / "Erros" / "p.txt"));
  EXPECT_TRUE(fs::exists(backup() / "Erros" / "p.txt.erro"));
  EXPECT_FALSE(fs::exists(pasta() / "p.txt"));

  // The tablet sends it again, corrected: 9001 is recognised, 9002 comes in whole.
  arquivo("p.txt", linhas(DoisPedidos("2")));
  EXPECT_EQ(importarComErro(), "");
  // 9002's 101 finds no stock left: not written, its stock-outs recorded.
  EXPECT_EQ(tabelas(), "2/4/2/4/4/44.000,0.000");
  EXPECT_EQ(q("select count(*) from pedidotab t join pedido p using (numped) "
              "where t.IdItemOrdivo = p.IdItemOrdivo"),
            "2");

  // The quarantined copy sent back: every order known, nothing of them read or written again
  // (its 9002's "2x" included).
  EXPECT_EQ(fv::importacao::resendQuarantined(ctx.settings.driveC, fv::kPastaBuscados), 1);
  const std::string depois = tabelas();
  EXPECT_EQ(importarComErro(), "");
  EXPECT_EQ(tabelas(), depois);
}

TEST_F(Integrity, ItemsMustFollowTheirOwnHeader) {
  struct Caso {
    const char* what;
    std::vector<std::string> linhas;
    std::string error;
  };
  const std::vector<Caso> casos = {
      {"no header before it", {item()}, fv::cp1252("registro de item sem o cabeçalho")},
      {"another order's id",
       {cabecalho(), item({{"tabletOrderId", "9002"}})},
       "dentro do pedido \"9001\""},
      {"product code that is not an integer",
       {cabecalho(), item({{"product", "100,5"}})},
       "'100,5' não é um número inteiro válido"},
      {"tablet id longer than its column",
       {cabecalho({{"tabletOrderId", std::string(41, '7')}})},
       "IdItemOrdivo aceita 40"},
  };
  int n = 0;
  for (const auto& c : casos) {
    SCOPED_TRACE(c.what);
    arquivo("c" + std::to_string(++n) + ".txt", linhas(c.linhas));
    EXPECT_NE(importarComErro().find(fv::cp1252(c.error)), std::string::npos);
    EXPECT_EQ(tabelas(), "0/0/0/0/0/50.000,50.000");
  }
}

TEST_F(Integrity, AuditCopiesCarryTheirOrdersNumber) {
  // An ERP that already has orders, and an audit table whose numbers drifted from them.
  sql("INSERT INTO pedido (numped, IdItemOrdivo) VALUES (40, '7001'), (41, '7002');\n"
      "ALTER TABLE pedido AUTO_INCREMENT = 42;\n"
      "INSERT INTO pedidotab (numped, IdItemOrdivo) VALUES (42, '7001');");

  // An audit-only run first: the copy is numbered apart from the ERP's orders.
  opcoes.somenteAuditoria = true;
  arquivo("a.txt", linhas({cabecalho(), item()}));
  importar();
  EXPECT_EQ(q("select numped from pedidotab where IdItemOrdivo='9001'"), "2000000001");
  EXPECT_EQ(q("select numped from pedidoitenstab"), "2000000001");

  // The normal run: pedido takes 42; its audit copy (the audit-only one) follows it, and
  // the old copy that stood on 42 moves aside.
  opcoes.somenteAuditoria = false;
  arquivo("b.txt", linhas({cabecalho(), item(), cabecalho({{"tabletOrderId", "9002"}}),
                           item({{"tabletOrderId", "9002"}})}));
  importar();
  EXPECT_EQ(q("select group_concat(concat(numped, ':', IdItemOrdivo) order by numped) from pedido"),
            "40:7001,41:7002,42:9001,43:9002");
  EXPECT_EQ(q("select group_concat(concat(numped, ':', IdItemOrdivo) order by numped) "
              "from pedidotab"),
            "42:9001,43:9002,2000000002:7001");
  EXPECT_EQ(q("select group_concat(numped order by numped) from pedidoitenstab"), "42,43");
}

TEST_F(Integrity, EmptySendsOneRecordFilesAndIdsAsStored) {
  arquivo("a.txt", linhas({cliente()})); // one record, then the end marker
  arquivo("b.txt",
          linhas({cabecalho({{"tabletOrderId", "A-17"}}), item({{"tabletOrderId", "A-17"}})}));
  arquivo("c.txt", "SINC\r\n|FIM|\r\n"); // an empty send
  importar();
  EXPECT_EQ(q("select count(*) from cadcliente where cnpj='98.765.432/0001-10'"), "1");
  for (const char* nome : {"a.txt", "b.txt", "c.txt"})
    EXPECT_TRUE(fs::exists(backup() / nome)) << nome;

  arquivo("b.txt", linhas({cabecalho({{"tabletOrderId", "A-17"}}),
                           item({{"tabletOrderId", "A-17"}})})); // re-sent
  importar();
  EXPECT_EQ(q("select count(*) from pedido where IdItemOrdivo='A-17'"), "1");
  EXPECT_EQ(q("select count(*) from pedidoitens"), "1");
}

TEST_F(Integrity, EntriesThatAreNotFilesAreSkipped) {
  ASSERT_EQ(mkfifo((pasta() / "a-fifo.txt").c_str(), 0600), 0);
  fs::create_symlink(pasta() / "nowhere", pasta() / "b-link.txt");
  arquivo("c.txt", linhas({cabecalho()}));
  EXPECT_EQ(importarComErro(), "");
  EXPECT_EQ(q("select count(*) from pedido"), "1");
  const auto log = obs.memo1();
  EXPECT_EQ(std::count_if(log.begin(), log.end(),
                          [](const std::string& l) { return l.find("a-fifo.txt") != l.npos; }),
            1);
}

TEST_F(Integrity, OneImporterPerDatabase) {
  fv::db::Connection outra;
  outra.connect(db.params());
  fv::importacao::ImportLock estacao(outra, 0); // another workstation is importing
  ASSERT_TRUE(estacao.held());
  arquivo("p.txt", linhas({cabecalho()}));
  const auto inicio = std::chrono::steady_clock::now();
  EXPECT_EQ(importarComErro(), "");
  EXPECT_GE(std::chrono::steady_clock::now() - inicio, std::chrono::seconds(9));
  EXPECT_EQ(obs.details[fv::Detail::Notice],
            fv::cp1252("Outra estação está importando para este banco de dados."));
  EXPECT_TRUE(fs::exists(pasta() / "p.txt"));
  EXPECT_EQ(q("select count(*) from pedido"), "0");
  EXPECT_FALSE(obs.isRunning(fv::Run::Import));
}

TEST_F(Integrity, AFileThatCannotBeFinishedFailsTheRunAndStays) {
  fvtest::writeFile(tmp / "drive_c" / "bkp", "not a folder"); // no backup folder can be made
  arquivo("p.txt", linhas({cabecalho()}));
  const std::string erro = importarComErro();
  EXPECT_NE(erro.find(fv::cp1252("a cópia de segurança falhou")), std::string::npos) << erro;
  EXPECT_EQ(obs.headlines.count(fv::Run::Import), 0u); // no success message
  EXPECT_TRUE(fs::exists(pasta() / "p.txt"));
  EXPECT_EQ(q("select count(*) from pedido"), "1"); // its order is in, whole

  fs::remove(tmp / "drive_c" / "bkp");
  EXPECT_EQ(importarComErro(), ""); // taken again: the order is recognised
  EXPECT_EQ(q("select count(*) from pedido"), "1");
  EXPECT_FALSE(fs::exists(pasta() / "p.txt"));
}

} // namespace
} // namespace fvimport
