// `forcavendas daemon`, the real executable: the run timers tick without a window, each
// run is logged with its end or its error, and SIGTERM ends it cleanly.
#include "support/ProgramEnv.h"
#include "support/RunProgram.h"
#include "support/TempDir.h"
#include "support/TestDatabase.h"

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <regex>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// The daemon started in the background on a fresh database and a temporary drive C,
// its stderr in a file.
class Daemon {
public:
  explicit Daemon(const std::function<void(const fs::path& driveC)>& prepare) {
    for (const char* d : {"drive_c", "prog", "run"})
      fs::create_directories(tmp / d);
    fvtest::writeFile(tmp / "prog" / "sys.txt", "127.0.0.1\r\n");
    fvtest::writeFile(tmp / "prog" / "banco.txt", db.name() + "\r\n");
    prepare(tmp / "drive_c");
    auto server = fvtest::testServer();
    std::vector<std::string> env = {"FORCAVENDAS_DRIVE_C=" + (tmp / "drive_c").string(),
                                    "FORCAVENDAS_PROGRAM_DIR=" + (tmp / "prog").string(),
                                    "FORCAVENDAS_DB_PORT=" + std::to_string(server.port),
                                    "FORCAVENDAS_DB_USER=" + server.user,
                                    "FORCAVENDAS_DB_PASSWORD=" + server.password,
                                    "XDG_RUNTIME_DIR=" + (tmp / "run").string(),
                                    "HOME=" + tmp.path().string(),
                                    "PATH=/usr/bin:/bin"};
    std::string errPath = (tmp / "stderr").string();
    pid_ = fork();
    if (pid_ == 0) {
      int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      int null = open("/dev/null", O_RDWR);
      dup2(null, 0);
      dup2(null, 1);
      dup2(err, 2);
      std::vector<char*> envp;
      for (auto& e : env)
        envp.push_back(e.data());
      envp.push_back(nullptr);
      char* argv[] = {const_cast<char*>(FV_EXECUTABLE), const_cast<char*>("daemon"), nullptr};
      execve(argv[0], argv, envp.data());
      _exit(127);
    }
  }
  ~Daemon() {
    if (pid_ > 0 && waitpid(pid_, nullptr, WNOHANG) == 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
  }

  std::string log() const {
    return fs::exists(tmp / "stderr") ? fvtest::readFile(tmp / "stderr") : "";
  }
  // Waits (at most 20 s) until the log has a line matching the pattern.
  bool await(const std::string& pattern) const {
    std::regex re(pattern);
    for (int i = 0; i < 400; ++i) {
      if (std::regex_search(log(), re)) return true;
      if (waitpid(pid_, nullptr, WNOHANG) != 0) return std::regex_search(log(), re);
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  }
  int terminate() {
    kill(pid_, SIGTERM);
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }

  fvtest::TestDatabase db;
  fvtest::TempDir tmp;

private:
  pid_t pid_ = -1;
};

// Each line: the journal's priority prefix and one timestamp.
const std::string kStamp = R"(<\d>\d{4}-\d\d-\d\d \d\d:\d\d:\d\d )";

TEST(Daemon, ExportTicksAfterASecondAndSigtermEndsIt) {
  Daemon d([](const fs::path&) {}); // no synchroniser ini: both timers start at 1000 ms
  ASSERT_TRUE(d.await(kStamp + "export: finished")) << d.log();
  EXPECT_TRUE(std::regex_search(
      d.log(), std::regex(kStamp + "daemon started.*\n" + kStamp + "export: started\n")))
      << d.log();
  EXPECT_TRUE(fs::exists(d.tmp / "drive_c" / "Zelmor" / "Sincronizador" / "Arquivos" / "Enviar" /
                         "ForcaVenda.TXT"));
  EXPECT_EQ(d.terminate(), 0);
  EXPECT_TRUE(std::regex_search(d.log(), std::regex(kStamp + "daemon stopped\n$"))) << d.log();
}

TEST(Daemon, AFailedRunIsLoggedAndTheDaemonStaysUp) {
  // The send folder cannot be made: a file stands where its parent should be.
  Daemon d([](const fs::path& c) { fvtest::writeFile(c / "Zelmor" / "Sincronizador", "x"); });
  ASSERT_TRUE(d.await(kStamp + "export: failed: .+\n")) << d.log();
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_EQ(d.terminate(), 0) << d.log();
  EXPECT_TRUE(std::regex_search(d.log(), std::regex(kStamp + "daemon stopped\n$"))) << d.log();
}

// A systemd stop when nothing runs: the daemon ends at once.
TEST(Daemon, IdleSigtermEndsItWithinTwoSeconds) {
  Daemon d([](const fs::path& c) {
    fvtest::writeFile(c / "Zelmor" / "Sincronizador" / "ConfigOrdivo.ini",
                      "[CONFIGURACAO]\r\nTimerExportacao=60\r\nTimerImportacao=60\r\n");
  });
  ASSERT_TRUE(d.await(kStamp + "daemon started")) << d.log();
  const auto asked = std::chrono::steady_clock::now();
  EXPECT_EQ(d.terminate(), 0);
  EXPECT_LT(std::chrono::steady_clock::now() - asked, std::chrono::seconds(2));
  EXPECT_TRUE(std::regex_search(
      d.log(), std::regex(kStamp + "daemon started.*\n" + kStamp + "daemon stopped\n$")))
      << d.log();
}

// A systemd stop during an import: the order in progress is rolled back, the orders before
// it stay whole, and the file stays in the import folder for the next run, which imports
// the rest.
TEST(Daemon, SigtermDuringAnImportKeepsEveryOrderWhole) {
  const int orders = 150;
  Daemon d([&](const fs::path& c) {
    std::string file;
    for (int n = 0; n < orders; ++n) {
      const std::string id = std::to_string(20001 + n);
      file += "16|" + id + "||1|2||1|10|12.345.678/0001-90|3|5||1001|||2024-05-17 14:32:10|" +
              "63.00|63.00|1|||obs||||1|||-23.5|-46.6|\r\n";
      for (int i = 0; i < 3; ++i)
        file += "17|" + id + "|10" + std::to_string(i) + "||0||21.00|10.50|10.50|2|\r\n";
    }
    fvtest::writeFile(c / "Zelmor" / "Sincronizador" / "Arquivos" / "Buscados" / "lote.txt",
                      file + "|FIM|\r\n");
  });
  d.db.run(R"(
INSERT INTO paramgerais (BloquearForcaVendas) VALUES ('N');
INSERT INTO cadparametos (verestoque) VALUES ('N');
INSERT INTO cadfunc (codfunc, nome, tipovendedor) VALUES (5, 'ANA', 'I');
INSERT INTO cadcliente (codcli, cliente, cnpj) VALUES (10, 'MERCADO', '12.345.678/0001-90');
INSERT INTO cadprod (codprod, descricao, qtestoque, punit, pcusto, percomis) VALUES
  (100, 'ARROZ', 100000, 10.5, 6, 5), (101, 'FEIJAO', 100000, 10.5, 6, 5),
  (102, 'CAFE', 100000, 10.5, 6, 5);
)");
  ASSERT_TRUE(d.await(kStamp + "import: started")) << d.log();
  for (int i = 0; i < 400 && d.db.scalar("select count(*) from pedido") == "0"; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(25));
  ASSERT_EQ(d.log().find("import: finished"), std::string::npos) << "the import was not busy";

  const auto asked = std::chrono::steady_clock::now();
  const int status = d.terminate();
  EXPECT_LT(std::chrono::steady_clock::now() - asked, std::chrono::seconds(2));
  EXPECT_EQ(status, 1) << "a stop in the middle of a run ends with status 1";
  EXPECT_TRUE(std::regex_search(
      d.log(), std::regex(kStamp + "import: interrompido: [^\n]*foi desfeito[^\n]*\n" + kStamp +
                          "daemon stopped\n$")))
      << d.log();
  const std::string incomplete = "select count(*) from pedido p where 3 <> (select count(*) "
                                 "from pedidoitens i where i.numped = p.numped)";
  EXPECT_EQ(d.db.scalar(incomplete), "0");
  EXPECT_LT(std::stoi(d.db.scalar("select count(*) from pedido")), orders);
  const fs::path file =
      d.tmp / "drive_c" / "Zelmor" / "Sincronizador" / "Arquivos" / "Buscados" / "lote.txt";
  ASSERT_TRUE(fs::exists(file)) << "the file of the interrupted import was not kept";

  auto next = fvtest::runProgram({"import", "--no-print"}, fvtest::programEnv(d.tmp));
  EXPECT_EQ(next.status, 0) << next.err;
  EXPECT_EQ(d.db.scalar("select count(*) from pedido"), std::to_string(orders));
  EXPECT_EQ(d.db.scalar(incomplete), "0");
  EXPECT_FALSE(fs::exists(file));
}

} // namespace
