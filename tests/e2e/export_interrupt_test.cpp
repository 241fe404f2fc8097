// No temporary exchange file is left behind: a signal during `forcavendas export` removes
// it, and an export removes those whose writing process is gone.
#include "export_support.h"
#include "support/ProgramEnv.h"

#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

namespace fvtest {
namespace {

std::vector<std::string> temporaryFiles(const fs::path& folder) {
  std::vector<std::string> out;
  for (const auto& e : fs::directory_iterator(folder))
    if (e.path().extension() == ".tmp") out.push_back(e.path().filename().string());
  return out;
}

// `forcavendas export` in the background, its stderr in a file.
pid_t startExport(ExportWorkplace& w, const std::vector<std::string>& options,
                  const fs::path& errPath) {
  auto env = programEnv(w.tmp);
  pid_t pid = fork();
  if (pid == 0) {
    for (const auto& [name, value] : env)
      value.empty() ? unsetenv(name.c_str()) : setenv(name.c_str(), value.c_str(), 1);
    int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    int null = open("/dev/null", O_RDWR);
    dup2(null, 0);
    dup2(null, 1);
    dup2(err, 2);
    std::vector<char*> argv = {const_cast<char*>(FV_EXECUTABLE), const_cast<char*>("export")};
    for (const auto& o : options)
      argv.push_back(const_cast<char*>(o.c_str()));
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
  }
  return pid;
}

TEST(ExportInterrupt, SignalRemovesTheTemporaryFileAndKeepsThePreviousOne) {
  // A terminal that goes away (SIGHUP) and a quit key (SIGQUIT) stop it as a stop does.
  for (int signal : {SIGTERM, SIGINT, SIGHUP, SIGQUIT}) {
    SCOPED_TRACE(strsignal(signal));
    ExportWorkplace w;
    // Enough products for the export to take a while.
    w.seed("insert into cadsecao values (1, 'Geral', 'S');\n"
           "insert into cadprod (codprod, descricao, und, codsecao, CodMarca, qtestoque, punit,"
           " vlmenorpreco, dtcadastro) select seq, concat('Produto numero ', seq), 'UN', 1, 1,"
           " 10, 5.5, 5, '2024-01-01' from seq_1_to_300000;");
    fs::create_directories(w.sendFolder());
    writeFile(w.sendFolder() / "ForcaVenda.TXT", "previous\r\n");

    pid_t pid = startExport(w, {"--only", "15"}, w.tmp / "stderr");
    bool writing = false;
    for (int i = 0; i < 1000 && !writing; ++i) {
      writing = !temporaryFiles(w.sendFolder()).empty();
      if (!writing) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_TRUE(writing) << "no temporary file appeared";
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    kill(pid, signal);
    int status = 0;
    waitpid(pid, &status, 0);

    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_NE(readFile(w.tmp / "stderr").find("exportação interrompida"), std::string::npos);
    EXPECT_TRUE(temporaryFiles(w.sendFolder()).empty());
    EXPECT_EQ(w.exchangeFile(), "previous\r\n");
    // The next export runs as usual.
    auto r = w.exportar({"--only", "01"});
    EXPECT_EQ(r.status, 0) << r.err;
  }
}

TEST(ExportInterrupt, LeftoversOfGoneProcessesAreRemoved) {
  ExportWorkplace w;
  fs::create_directories(w.sendFolder());
  pid_t gone = fork();
  if (gone == 0) _exit(0);
  waitpid(gone, nullptr, 0);
  const std::string stale = "ForcaVenda.TXT." + std::to_string(gone) + "-4711.tmp";
  // A live process's file, and files of other names, are not ours to remove.
  const std::string live = "ForcaVenda.TXT." + std::to_string(getpid()) + "-12.tmp";
  for (const std::string& name : {stale, live, std::string("ForcaVenda.TXT.x-1.tmp"),
                                  std::string("Outro.TXT.") + std::to_string(gone) + "-1.tmp"})
    writeFile(w.sendFolder() / name, "half a catalogue");

  auto r = w.exportar({"--only", "01"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_FALSE(fs::exists(w.sendFolder() / stale));
  EXPECT_TRUE(fs::exists(w.sendFolder() / live));
  EXPECT_TRUE(fs::exists(w.sendFolder() / "ForcaVenda.TXT.x-1.tmp"));
  EXPECT_TRUE(fs::exists(w.sendFolder() / ("Outro.TXT." + std::to_string(gone) + "-1.tmp")));
  EXPECT_EQ(w.exchangeFile(), records({"01|2.29|"}));
}

} // namespace
} // namespace fvtest
