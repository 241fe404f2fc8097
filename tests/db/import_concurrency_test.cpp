// Exactly once while other work goes on: a deadlock inside an order retries that order, a
// lock held elsewhere keeps only its own file, a failure of an ignored step is ignored only
// when it leaves the order's transaction whole, an order present writes nothing again, and
// a run against a complete ERP sends no DDL.
#include "import/ImportLock.h"
#include "import/ImportTables.h"
#include "import_fixture.h"

#include <atomic>
#include <chrono>
#include <thread>

namespace fvimport {
namespace {

using namespace std::chrono_literals;

class Concurrency : public ImportTest {
protected:
  // Every table the import writes, as one text, for before/after comparisons.
  std::string tabelas() {
    return q("select concat_ws('/', (select count(*) from pedido), "
             "(select count(*) from pedidoitens), (select count(*) from pedidotab), "
             "(select count(*) from pedidoitenstab), (select count(*) from ruptura), "
             "(select count(*) from forcavendas_claims), "
             "(select group_concat(qtestoque order by codprod) from cadprod))");
  }
  // Rows that belong to no order: what a half-written order leaves.
  std::string orfaos() {
    return q("select (select count(*) from pedidoitens i where not exists "
             "(select 1 from pedido p where p.numped=i.numped)) + "
             "(select count(*) from ruptura r where not exists "
             "(select 1 from pedido p where p.numped=r.NumPed))");
  }
  std::vector<std::string> registroComTexto(const std::string& trecho) {
    std::vector<std::string> out;
    for (const auto& e : obs.logEntries)
      if (e.text.find(trecho) != std::string::npos) out.push_back(e.text);
    return out;
  }
  // The importer's own session waits this long for a row lock.
  void esperaPorBloqueio(int segundos) {
    ctx.conexao.execute("SET SESSION innodb_lock_wait_timeout=" + std::to_string(segundos));
  }
};

// Another ERP user: a transaction of its own on a second connection.
class OutroUsuario {
public:
  explicit OutroUsuario(const fv::db::ConnectionParams& p) {
    con.connect(p);
    con.begin();
  }
  ~OutroUsuario() {
    if (fila.joinable()) fila.join();
  }
  // A large transaction: the server rolls back the smaller one of a deadlock, the import's.
  void trabalhoGrande() {
    for (int i = 0; i < 20; ++i)
      con.execute("INSERT INTO log_geral (dia, hora, comando) VALUES "
                  "(current_date, current_time, 'erp'),(current_date, current_time, 'erp'),"
                  "(current_date, current_time, 'erp'),(current_date, current_time, 'erp'),"
                  "(current_date, current_time, 'erp'),(current_date, current_time, 'erp'),"
                  "(current_date, current_time, 'erp'),(current_date, current_time, 'erp'),"
                  "(current_date, current_time, 'erp'),(current_date, current_time, 'erp')");
  }
  void depois(std::chrono::milliseconds espera, std::function<void()> acao) {
    fila = std::thread([espera, acao] {
      std::this_thread::sleep_for(espera);
      acao();
    });
  }
  fv::db::Connection con;
  std::thread fila;
};

TEST_F(Concurrency, ADeadlockInsideAnOrderRetriesItAndItArrivesWholeOnce) {
  // The customer record sits inside the order: its edit is a step whose failure the import
  // carries on after, and the server undoes the whole order when the deadlock strikes there.
  arquivo("p.txt", linhas({cabecalho(), item(),
                           cliente({{"customerCode", "10"},
                                    {"taxId", "12.345.678/0001-90"},
                                    {"name", "NOVO NOME"}}),
                           item({{"product", "101"}})}));
  OutroUsuario erp(db.params());
  erp.trabalhoGrande();
  erp.con.execute("SELECT codcli FROM cadcliente WHERE codcli=10 FOR UPDATE");
  std::atomic<bool> feito{false};
  obs.aoProcessar = [&] {
    // The import holds product 100's stock row and is about to wait for the customer row:
    // the ERP user then asks for that stock row.
    if (feito || obs.details[fv::Detail::LineNumber] != "LENDO LINHA..: 3") return;
    feito = true;
    erp.depois(300ms, [&] {
      erp.con.execute("UPDATE cadprod SET qtestoque=qtestoque+0 WHERE codprod=100");
      erp.con.commit();
    });
  };
  EXPECT_EQ(importarComErro(), "");
  ASSERT_TRUE(feito);
  const auto tentativas = registroComTexto("nova tentativa 1 de 5");
  ASSERT_EQ(tentativas.size(), 1u);
  EXPECT_NE(tentativas[0].find("Pedido \"9001\" (linha 1)"), std::string::npos) << tentativas[0];
  EXPECT_NE(tentativas[0].find("Deadlock"), std::string::npos) << tentativas[0];
  EXPECT_EQ(tabelas(), "1/2/1/2/0/1/48.000,48.000");
  EXPECT_EQ(q("select cliente from cadcliente where codcli=10"), "NOVO NOME");
  EXPECT_EQ(q("select vltotal from pedido"), "42.00"); // the totals of both items
  EXPECT_EQ(orfaos(), "0");
}

TEST_F(Concurrency, ALockHeldElsewhereKeepsOnlyItsFileAndNothingOfItsOrder) {
  esperaPorBloqueio(1);
  arquivo("a.txt", linhas({cabecalho(), item({{"product", "101"}}), item()}));
  arquivo("b.txt", linhas({cabecalho({{"tabletOrderId", "9002"}, {"tabletOrderNumber", "1002"}}),
                           item({{"tabletOrderId", "9002"}, {"product", "101"}})}));
  OutroUsuario erp(db.params());
  erp.con.execute("SELECT codprod FROM cadprod WHERE codprod=100 FOR UPDATE");

  const std::string erro = importarComErro();
  EXPECT_NE(erro.find("1 arquivo ficou para a "), std::string::npos) << erro;
  EXPECT_NE(erro.find("a.txt, linha 3, registro 17"), std::string::npos) << erro;
  EXPECT_NE(erro.find("Lock wait timeout"), std::string::npos) << erro;
  EXPECT_EQ(registroComTexto("nova tentativa").size(), 5u);
  // The second file came in; nothing of the first one's order.
  EXPECT_TRUE(fs::exists(pasta() / "a.txt"));
  EXPECT_FALSE(fs::exists(pasta() / "b.txt"));
  EXPECT_EQ(q("select group_concat(IdItemOrdivo) from pedido"), "9002");
  EXPECT_EQ(q("select group_concat(IdItemOrdivo) from forcavendas_claims"), "9002");
  EXPECT_EQ(orfaos(), "0");
  EXPECT_FALSE(fs::exists(backup() / "Erros" / "a.txt"));

  erp.con.rollback();
  obs.logEntries.clear();
  EXPECT_EQ(importarComErro(), "");
  EXPECT_EQ(tabelas(), "2/3/2/3/0/2/48.000,46.000");
}

// The totals update's failures: a value its arithmetic cannot store is ignored and the order
// stays; a deadlock or a lock there is never ignored. The ERP's own trigger raises each.
TEST_F(Concurrency, OnlyValueErrorsOfTheTotalsUpdateAreIgnored) {
  fv::importacao::prepareImportTables(db.connection());
  struct Caso {
    const char* erro;
    bool pedidoFica;
  };
  for (const Caso& caso : {Caso{"1264", true}, Caso{"1365", true}, Caso{"1265", true},
                           Caso{"1213", false}, Caso{"1205", false}}) {
    SCOPED_TRACE(caso.erro);
    sql("DROP TRIGGER IF EXISTS totais;\nDELETE FROM pedido;\nDELETE FROM pedidoitens;\n"
        "DELETE FROM pedidotab;\nDELETE FROM pedidoitenstab;\nDELETE FROM forcavendas_claims;\n"
        "UPDATE cadprod SET qtestoque=50;");
    db.connection().execute(std::string("CREATE TRIGGER totais BEFORE UPDATE ON pedido FOR EACH "
                                        "ROW SIGNAL SQLSTATE 'HY000' SET MYSQL_ERRNO=") +
                            caso.erro + ", MESSAGE_TEXT='totais recusados'");
    fs::remove_all(pasta());
    fs::create_directories(pasta());
    arquivo("p.txt", linhas({cabecalho(), item()}));
    const std::string erro = importarComErro();
    if (caso.pedidoFica) {
      EXPECT_EQ(erro, "");
      EXPECT_EQ(tabelas(), "1/1/1/1/0/1/48.000,50.000");
      EXPECT_EQ(q("select vltotal from pedido"), "21.00"); // the header's, not recomputed
    } else {
      EXPECT_NE(erro.find("totais recusados"), std::string::npos) << erro;
      EXPECT_EQ(tabelas(), "0/0/0/0/0/0/50.000,50.000");
      EXPECT_TRUE(fs::exists(pasta() / "p.txt"));
    }
  }
}

// The connection killed in the middle of the totals update: the order is undone whole, the
// connection made again (the run's lock with it), and the order imported once.
TEST_F(Concurrency, AConnectionKilledInsideAnOrderReconnectsAndImportsItOnce) {
  db.connection().execute("CREATE TRIGGER lento BEFORE UPDATE ON pedido FOR EACH ROW "
                          "SET NEW.obs2 = IF(SLEEP(0.5) = 0, NEW.obs2, NEW.obs2)");
  arquivo("p.txt", linhas({cabecalho(), item(), item({{"product", "101"}})}));
  const std::string id = [&] {
    fv::db::Query q(ctx.conexao, "id");
    q.setSql({"select connection_id() as id"});
    q.open();
    return q.text("id");
  }();
  OutroUsuario admin(db.params());
  fv::db::Connection observador;
  observador.connect(db.params());
  std::atomic<bool> feito{false};
  std::string donoDaTrava;
  obs.aoProcessar = [&] {
    if (obs.details[fv::Detail::LineNumber] != "LENDO LINHA..: 2") return;
    if (feito) {
      // The order run again: on a new connection that holds the run's lock again.
      fv::db::Query q(observador, "trava");
      q.setSql({"select is_used_lock('forcavendas.import." + db.name() + "') as dono"});
      q.open();
      donoDaTrava = q.text("dono");
      return;
    }
    feito = true;
    admin.depois(200ms, [&] { admin.con.execute("KILL CONNECTION " + id); });
  };
  EXPECT_EQ(importarComErro(), "");
  EXPECT_EQ(registroComTexto("nova tentativa 1 de 5").size(), 1u);
  EXPECT_EQ(tabelas(), "1/2/1/2/0/1/48.000,48.000");
  EXPECT_EQ(orfaos(), "0");
  EXPECT_FALSE(donoDaTrava.empty());
  EXPECT_NE(donoDaTrava, id);
}

// A line wholly out of stock leaves no item; reading the file again, after the stock came
// in, from a re-send or from the backup, changes nothing of the order.
TEST_F(Concurrency, AnOrderPresentWritesNothingAgain) {
  sql("UPDATE paramgerais SET VerEstoqueForcaVendas='S';\n"
      "UPDATE cadprod SET qtestoque=0 WHERE codprod=101;");
  opcoes.verEstoque = "S";
  const std::string bytes =
      linhas({cabecalho(), item(), item({{"product", "101"}, {"quantity", "12"}})});
  arquivo("p.txt", bytes);
  EXPECT_EQ(importarComErro(), "");
  const std::string primeira = tabelas();
  EXPECT_EQ(primeira, "1/1/1/1/2/1/48.000,0.000");

  sql("UPDATE cadprod SET qtestoque=100 WHERE codprod=101;");
  for (int vez = 0; vez < 2; ++vez) {
    arquivo("p.txt", bytes);
    EXPECT_EQ(importarComErro(), "");
  }
  EXPECT_EQ(tabelas(), "1/1/1/1/2/1/48.000,100.000");
  EXPECT_EQ(registroComTexto(fv::cp1252("já importado: ignorado")).size(), 2u);

  // An order a workstation claimed whose row the ERP later deleted is not imported again.
  sql("DELETE FROM pedidoitens;\nDELETE FROM pedido;");
  arquivo("p.txt", bytes);
  EXPECT_EQ(importarComErro(), "");
  EXPECT_EQ(q("select count(*) from pedido"), "0");
  EXPECT_EQ(q("select qtestoque from cadprod where codprod=101"), "100.000");
}

TEST_F(Concurrency, ACodeTooLongForItsColumnFailsItsOrderNamingTheField) {
  struct Caso {
    std::vector<std::string> registros;
    const char* campo;
  };
  const std::string grande = "12345678901234567890";
  for (const Caso& caso : {Caso{{cabecalho(), item({{"product", grande}})}, "campo 2 (c"},
                           Caso{{cabecalho({{"customerCode", grande}})}, "campo 7 (cliente)"}}) {
    SCOPED_TRACE(caso.campo);
    arquivo("p.txt", linhas(caso.registros));
    const std::string erro = importarComErro();
    EXPECT_NE(erro.find(caso.campo), std::string::npos) << erro;
    EXPECT_NE(erro.find("'" + grande + "'"), std::string::npos) << erro;
    EXPECT_NE(erro.find("2147483647"), std::string::npos) << erro;
    EXPECT_TRUE(fs::exists(backup() / "Erros" / "p.txt"));
    fs::remove_all(backup() / "Erros");
  }
  EXPECT_EQ(q("select count(*) from pedido"), "0");
  EXPECT_EQ(q("select count(*) from pedidoitens"), "0");
}

TEST_F(Concurrency, ARunAgainstACompleteErpSendsNoDdl) {
  auto criacoes = [&] {
    fv::db::Query s(ctx.conexao, "status");
    s.setSql({"show session status like 'Com_create_table'"});
    s.open();
    return s.text("Value");
  };
  arquivo("a.txt", linhas({cabecalho(), item()}));
  const std::string antes = criacoes();
  EXPECT_EQ(importarComErro(), "");
  // The audit tables and the claims made once, only because they were missing.
  EXPECT_EQ(std::stoi(criacoes()) - std::stoi(antes), 3);
  EXPECT_EQ(q("select count(*) from information_schema.tables where table_schema=database() and "
              "table_name in ('pedidotab','pedidoitenstab','forcavendas_claims')"),
            "3");

  arquivo("b.txt", linhas({cabecalho({{"tabletOrderId", "9002"}, {"tabletOrderNumber", "1002"}}),
                           item({{"tabletOrderId", "9002"}})}));
  const std::string depois = criacoes();
  EXPECT_EQ(importarComErro(), "");
  EXPECT_EQ(criacoes(), depois);
  EXPECT_EQ(q("select count(*) from pedido"), "2");
}

TEST_F(Concurrency, WhatTheRunSaysInsteadOfSuccess) {
  // Another workstation holds the lock: said, and nothing done.
  {
    fv::db::Connection outra;
    outra.connect(db.params());
    fv::importacao::ImportLock estacao(outra, 0);
    arquivo("p.txt", "\xEF\xBB\xBF" + linhas({cabecalho(), item()}));
    EXPECT_EQ(fv::executeImport(ctx, opcoes), fv::ImportOutcome::AnotherStation);
    EXPECT_EQ(registroComTexto(fv::cp1252("Outra estação está importando")).size(), 1u);
  }
  // A byte-order mark before the first record is no part of it.
  EXPECT_EQ(fv::executeImport(ctx, opcoes), fv::ImportOutcome::Imported);
  EXPECT_EQ(q("select count(*) from pedidoitens"), "1");
  // Only a file still being written: no success message.
  obs.headlines.clear();
  arquivo("w.txt", cabecalho() + "\r\n");
  EXPECT_EQ(fv::executeImport(ctx, opcoes), fv::ImportOutcome::OnlyIncomplete);
  EXPECT_EQ(obs.headlines.count(fv::Run::Import), 0u);
  EXPECT_NE(obs.details[fv::Detail::Notice].find(fv::cp1252("aguardando o fim da gravação")),
            std::string::npos);
  // A file name outside ASCII goes into log_geral as Windows-1252.
  fs::remove(pasta() / "w.txt");
  arquivo("pedido de São Paulo.txt",
          linhas({cabecalho({{"tabletOrderId", "9002"}, {"tabletOrderNumber", "1002"}})}));
  EXPECT_EQ(fv::executeImport(ctx, opcoes), fv::ImportOutcome::Imported);
  EXPECT_EQ(q("select hex(comando) from log_geral order by id desc limit 1"),
            "70656469646F2064652053E36F205061756C6F2E747874");
}

} // namespace
} // namespace fvimport
