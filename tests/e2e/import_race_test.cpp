// The import as workstations live with it: a stop signal in the middle of a file, and two
// workstations importing the same orders into one database at the same time.
#include "support/ProgramEnv.h"
#include "support/RunProgram.h"
#include "support/SampleOrders.h"
#include "support/TempDir.h"
#include "support/TestDatabase.h"

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

std::string pedido(int id, int itens) {
  const std::string n = std::to_string(id);
  std::string s = fvtest::sampleHeader(n, {{"itemCount", std::to_string(itens)}}) + "\r\n";
  for (int i = 0; i < itens; ++i)
    s += fvtest::sampleItem(n, {{"quantity", "1"}}) + "\r\n";
  return s;
}

// `forcavendas import` started in the background; its stderr in a file.
class Importer {
public:
  Importer(const std::map<std::string, std::string>& env, const fs::path& errFile) {
    pid_ = fork();
    if (pid_ == 0) {
      for (const auto& [k, v] : env)
        v.empty() ? unsetenv(k.c_str()) : setenv(k.c_str(), v.c_str(), 1);
      int err = open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      int null = open("/dev/null", O_RDWR);
      dup2(null, 0);
      dup2(null, 1);
      dup2(err, 2);
      execl(FV_EXECUTABLE, FV_EXECUTABLE, "import", "--no-print", static_cast<char*>(nullptr));
      _exit(127);
    }
  }
  int wait() {
    int status = 0;
    waitpid(pid_, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }
  void signal(int sig) { kill(pid_, sig); }

private:
  pid_t pid_ = -1;
};

class Station {
public:
  explicit Station(const std::string& database) {
    fvtest::prepareProgramFolders(tmp, database);
    fs::create_directories(pasta());
  }
  fs::path pasta() const {
    return tmp / "drive_c" / "Zelmor" / "Sincronizador" / "Arquivos" / "Buscados";
  }
  std::map<std::string, std::string> env() const { return fvtest::programEnv(tmp); }
  fvtest::TempDir tmp;
};

class ImportRace : public ::testing::Test {
protected:
  ImportRace() {
    db.run(R"(
INSERT INTO paramgerais (BloquearForcaVendas) VALUES ('N');
INSERT INTO cadparametos (verestoque) VALUES ('N');
INSERT INTO cadfunc (codfunc, nome, tipovendedor) VALUES (5, 'ANA', 'I');
INSERT INTO cadcliente (codcli, cliente, cnpj) VALUES (10, 'MERCADO', '12.345.678/0001-90');
INSERT INTO cadprod (codprod, descricao, qtestoque, punit, pcusto, percomis) VALUES (100, 'ARROZ', 100000, 10.5, 6, 5);
)");
  }
  std::string q(const std::string& sql) { return db.scalar(sql); }
  fvtest::TestDatabase db;
};

TEST_F(ImportRace, AStopSignalRollsBackTheOrderAndKeepsTheFile) {
  Station s(db.name());
  std::string bytes;
  for (int id = 1; id <= 400; ++id)
    bytes += pedido(id, 5);
  bytes += "|FIM|\r\n";
  fvtest::writeFile(s.pasta() / "grande.txt", bytes);

  Importer run(s.env(), s.tmp / "err");
  // Stop it once some orders are in.
  for (int i = 0; i < 400 && q("select count(*) from pedido") == "0"; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(25));
  run.signal(SIGTERM);
  EXPECT_EQ(run.wait(), 1);
  const std::string err = fvtest::readFile(s.tmp / "err");
  EXPECT_NE(err.find("importação interrompida"), std::string::npos) << err;
  // The error names the record it stopped at.
  EXPECT_TRUE(err.find("registro 16 (") != std::string::npos ||
              err.find("registro 17 (") != std::string::npos)
      << err;
  EXPECT_EQ(fvtest::readFile(s.pasta() / "grande.txt"), bytes); // untouched, for the next run
  // Only whole orders: every order has its five items, its stock moved for them alone.
  EXPECT_EQ(q("select count(*) from pedido p where (select count(*) from pedidoitens i "
              "where i.numped = p.numped) <> 5"),
            "0");
  EXPECT_EQ(q("select 100000 - qtestoque = 5 * (select count(*) from pedido) from cadprod"), "1");

  // The next run imports the rest: every order once.
  auto r = fvtest::runProgram({"import", "--no-print"}, s.env());
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(q("select concat(count(*), '/', count(distinct IdItemOrdivo)) from pedido"), "400/400");
  EXPECT_EQ(q("select count(*) from pedidoitens"), "2000");
  EXPECT_EQ(q("select qtestoque from cadprod"), "98000.000");
  EXPECT_EQ(q("select count(*) from pedidotab t join pedido p using (numped) "
              "where t.IdItemOrdivo = p.IdItemOrdivo"),
            "400");
}

// Orders whose second line finds no stock: no item, a stock-out. The file read again after
// the importer was killed in the middle of it, after the stock came in, and by a second
// workstation: the orders already in keep exactly what they had.
TEST_F(ImportRace, ReadingAFileAgainChangesNoOrderAlreadyIn) {
  db.run("UPDATE paramgerais SET VerEstoqueForcaVendas='S';\n"
         "INSERT INTO cadprod (codprod, descricao, qtestoque, punit, pcusto, percomis) "
         "VALUES (101, 'FEIJAO', 0, 8, 4, 5);");
  Station s(db.name());
  std::string bytes;
  for (int id = 1; id <= 300; ++id) {
    const std::string n = std::to_string(id);
    bytes +=
        pedido(id, 1) + fvtest::sampleItem(n, {{"product", "101"}, {"quantity", "4"}}) + "\r\n";
  }
  bytes += "|FIM|\r\n";
  fvtest::writeFile(s.pasta() / "p.txt", bytes);

  Importer run(s.env(), s.tmp / "err");
  for (int i = 0; i < 400 && q("select count(*) from pedido") == "0"; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(25));
  run.signal(SIGKILL);
  run.wait();
  const int antes = std::stoi(q("select count(*) from pedido"));
  ASSERT_GT(antes, 0);
  ASSERT_LT(antes, 300);
  // Each order in has its item of 100 and the stock-out of 101, nothing more.
  EXPECT_EQ(q("select count(*) from ruptura"), std::to_string(antes));
  EXPECT_EQ(q("select count(*) from pedidoitens"), std::to_string(antes));

  db.run("UPDATE cadprod SET qtestoque=10000 WHERE codprod=101;");
  auto r = fvtest::runProgram({"import", "--no-print"}, s.env());
  EXPECT_EQ(r.status, 0) << r.err;
  auto retrato = [&] {
    return q("select concat_ws('/', (select count(*) from pedido), (select count(*) from "
             "pedidoitens), (select count(*) from pedidoitens where codprod=101), (select count(*) "
             "from ruptura), (select count(*) from pedidoitenstab), (select group_concat(qtestoque "
             "order by codprod) from cadprod))");
  };
  const int depois = 300 - antes;
  EXPECT_EQ(retrato(), "300/" + std::to_string(300 + depois) + "/" + std::to_string(depois) + "/" +
                           std::to_string(antes) + "/" + std::to_string(300 + depois) + "/" +
                           std::to_string(100000 - 300) + ".000," +
                           std::to_string(10000 - 4 * depois) + ".000");

  // The same file again, and at a second workstation: nothing changes.
  const std::string fim = retrato();
  Station outra(db.name());
  fvtest::writeFile(s.pasta() / "p.txt", bytes);
  fvtest::writeFile(outra.pasta() / "p.txt", bytes);
  EXPECT_EQ(fvtest::runProgram({"import", "--no-print"}, s.env()).status, 0);
  EXPECT_EQ(fvtest::runProgram({"import", "--no-print"}, outra.env()).status, 0);
  EXPECT_EQ(retrato(), fim);
}

TEST_F(ImportRace, TwoWorkstationsWithTheSameOrdersImportThemOnce) {
  Station a(db.name()), b(db.name());
  for (int rodada = 0; rodada < 5; ++rodada) {
    std::string bytes;
    for (int id = 1; id <= 20; ++id)
      bytes += pedido(rodada * 100 + id, 3);
    bytes += "|FIM|\r\n";
    fvtest::writeFile(a.pasta() / "p.txt", bytes);
    fvtest::writeFile(b.pasta() / "p.txt", bytes);
    Importer ra(a.env(), a.tmp / "err"), rb(b.env(), b.tmp / "err");
    EXPECT_EQ(ra.wait(), 0) << fvtest::readFile(a.tmp / "err");
    EXPECT_EQ(rb.wait(), 0) << fvtest::readFile(b.tmp / "err");
  }
  // Whichever got the database first imported each round; the other found every order.
  EXPECT_EQ(q("select concat(count(*), '/', count(distinct IdItemOrdivo)) from pedido"), "100/100");
  EXPECT_EQ(q("select count(*) from pedidoitens"), "300");
  EXPECT_EQ(q("select qtestoque from cadprod"), "99700.000");
  EXPECT_EQ(q("select count(*) from pedidotab"), "100");
}

} // namespace
