// The import as workstations live with it: a stop signal in the middle of a file, and two
// workstations importing the same orders into one database at the same time.
#include "support/ProgramEnv.h"
#include "support/RunProgram.h"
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
  std::string s = "16|" + n +
                  "||1|2||1|10|12.345.678/0001-90|3|5||1001|||2024-05-17 14:32:10|21.00|21.00|" +
                  std::to_string(itens) + "|||obs||||1|||-23.5|-46.6|\r\n";
  for (int i = 0; i < itens; ++i)
    s += "17|" + n + "|100||0||21.00|10.50|10.50|1|\r\n";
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
  EXPECT_NE(fvtest::readFile(s.tmp / "err").find("importação interrompida"), std::string::npos)
      << fvtest::readFile(s.tmp / "err");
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
