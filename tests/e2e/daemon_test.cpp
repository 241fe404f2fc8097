// `forcavendas daemon`, the real executable: the run timers tick without a window, each
// run is logged with its end or its error, and SIGTERM ends it cleanly.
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

} // namespace
