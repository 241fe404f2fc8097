// The real executable: commands, usage, the host file, the connection, one instance.
#include "platform/system/SingleInstance.h"
#include "support/ProgramEnv.h"
#include "support/RunProgram.h"
#include "support/TempDir.h"
#include "support/TestDatabase.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <regex>

using fvtest::runProgram;
using fvtest::writeFile;

namespace {

// A temporary drive C, program folder and runtime folder, with the test server's settings.
struct Workplace {
  fvtest::TempDir tmp;
  // The constructor lays out the program folders before env() can be read, so every run below
  // finds an existing program folder and drive C.
  Workplace() { fvtest::prepareProgramFolders(tmp); }
  // Built anew on each call, so a test can change its own copy, as the password and display tests
  // do, without touching the next run.
  std::map<std::string, std::string> env() const { return fvtest::programEnv(tmp); }
};

TEST(CommandLine, HelpVersionAndUsageErrors) {
  auto help = runProgram({"--help"});
  EXPECT_EQ(help.status, 0);
  // Each name is searched as a plain substring of the help text, so "print NUMPED" also checks the
  // argument placeholder, not only the verb.
  for (const char* command :
       {"export", "import", "print NUMPED", "daemon", "maintenance --prune-backups DIAS", "config",
        "status [--json]", "--version"})
    EXPECT_NE(help.out.find(command), std::string::npos) << command;

  for (const char* option : {"--version", "-V"}) {
    auto version = runProgram({option});
    EXPECT_EQ(version.status, 0) << option;
    // The version line must match exactly, trailing newline included; FV_VERSION comes from the
    // build.
    EXPECT_EQ(version.out,
              std::string("forcavendas ") + FV_VERSION + " (Força de Vendas v 1.00.00)\n");
  }

  // Every case is a usage error: an unknown verb, an option missing its value or given one out of
  // range ("12", "0", "7d"), options that exclude each other, or a stray argument after a complete
  // command.
  const std::vector<std::vector<std::string>> bad = {{"frobnicate"},
                                                     {"export", "--only"},
                                                     {"export", "--only", "12"},
                                                     {"export", "--with", "01", "--without", "02"},
                                                     {"import", "--print", "--no-print"},
                                                     {"print"},
                                                     {"print", "12", "--type", "5"},
                                                     {"--help", "x"},
                                                     {"maintenance"},
                                                     {"maintenance", "--prune-backups"},
                                                     {"maintenance", "--prune-backups", "0"},
                                                     {"maintenance", "--prune-backups", "7d"},
                                                     {"maintenance", "--prune-backups", "7", "x"},
                                                     {"config", "--all"},
                                                     {"status", "--xml"},
                                                     {"-V", "x"}};
  for (const auto& args : bad) {
    auto r = runProgram(args);
    // Status 2 sets usage errors apart from runtime failures (1) and a refused second instance
    // (3); args[0] names the failing case.
    EXPECT_EQ(r.status, 2) << args[0];
    // One line: what is wrong, and where the usage is.
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
    // rfind from position 0 is a prefix test: the line must begin with the program name.
    EXPECT_EQ(r.err.rfind("forcavendas: ", 0), 0u) << r.err;
    EXPECT_NE(r.err.find(" (use --help)\n"), std::string::npos) << r.err;
  }
  // In Portuguese, as every message.
  auto date = runProgram({"report", "differences", "--from", "1/1/2024", "--to", "31/01/2024"});
  // A date with a one-digit day and month is refused, and the exact text pins both the wording and
  // the one-line format.
  EXPECT_EQ(date.err, "forcavendas: --from precisa de uma data DD/MM/AAAA (use --help)\n");
}

TEST(CommandLine, MissingHostFileSaysSoAndFails) {
  Workplace w;
  // No sys.txt is written in either place, so the run stops before any connection.
  auto r = runProgram({"export"}, w.env());
  EXPECT_EQ(r.status, 1);
  // The settings in use first, then the box.
  EXPECT_NE(r.settings.find(" - Configurações: pasta " + (w.tmp / "prog").string() +
                            " (FORCAVENDAS_PROGRAM_DIR), sem forcavendas.ini\n"),
            std::string::npos)
      << r.settings;
  // The box lists both places searched, in the order tried: the program folder, then drive C's
  // bkp, each on its own line.
  EXPECT_EQ(r.err, "Atenção!: Está faltando o arquivo de configuração do sistema procure o "
                   "responsável pelo sistema.\nProcurado em:\n" +
                       (w.tmp / "prog" / "sys.txt").string() + "\n" +
                       (w.tmp / "drive_c" / "bkp" / "sys.txt").string() + "\n");
}

TEST(CommandLine, WrongPasswordGivesTheServerTextAndStatusOne) {
  Workplace w;
  // Only drive C holds the host file here, which shows that the second place in the list is really
  // read.
  writeFile(w.tmp / "drive_c" / "bkp" / "sys.txt", "127.0.0.1\r\n");
  auto env = w.env();
  env["FORCAVENDAS_DB_PASSWORD"] = "not-the-password";
  auto r = runProgram({"import"}, env);
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("Access denied for user 'root'"), std::string::npos) << r.err;
  // The server's refusal is echoed, but the password given in the environment must not appear with
  // it.
  EXPECT_EQ(r.err.find("not-the-password"), std::string::npos) << "a secret was printed";
}

TEST(CommandLine, UnknownDatabaseFromTheDatabaseFile) {
  Workplace w;
  writeFile(w.tmp / "prog" / "sys.txt", "127.0.0.1\r\n");
  // banco.txt names the database, and the server's own error text is passed through.
  writeFile(w.tmp / "prog" / "banco.txt", "no_such_erp\r\n");
  auto r = runProgram({"export"}, w.env());
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("Unknown database 'no_such_erp'"), std::string::npos) << r.err;
}

TEST(CommandLine, EmptyHostFileLineNamesNoServer) {
  Workplace w;
  // Only the first line counts: the server named is the empty one, although a valid address
  // follows it.
  writeFile(w.tmp / "prog" / "sys.txt", "\r\n127.0.0.1\r\n"); // the first line is empty
  auto r = runProgram({"export"}, w.env());
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("Servidor MySQL desconhecido ''"), std::string::npos) << r.err;
  // No Zelmor folder under drive C shows the run stopped before making its folders.
  EXPECT_FALSE(std::filesystem::exists(w.tmp / "drive_c" / "Zelmor")) << "the run started";
}

TEST(CommandLine, SecondInstanceIsRefusedWithStatusThree) {
  Workplace w;
  // This test holds the instance lock as a running program would.
  setenv("XDG_RUNTIME_DIR", (w.tmp / "run").c_str(), 1);
  fv::sys::SingleInstance running;
  // ASSERT, because without the lock held the children would simply run.
  ASSERT_TRUE(running.acquire());
  for (const char* verb : {"export", "import"}) {
    auto r = runProgram({verb}, w.env());
    EXPECT_EQ(r.status, 3) << verb;
    EXPECT_EQ(r.err, "Atenção: Este programa já está aberto.\nNão posso permitir mais de uma "
                     "instância aberta.\n");
  }
  // The daemon says it in its log, as a warning.
  auto daemon = runProgram({"daemon"}, w.env());
  // The daemon puts the same text in a single log line: priority <4>, a date and time, and the two
  // sentences joined by a space instead of a newline.
  EXPECT_EQ(daemon.status, 3);
  EXPECT_TRUE(
      std::regex_search(daemon.err, std::regex("^<4>[-0-9]+ [:0-9]+ Atenção: Este programa já está "
                                               "aberto. Não posso permitir mais de uma instância "
                                               "aberta.\n$")))
      << daemon.err;
  // Unset so later tests in this process do not look for the lock in a folder that goes with this
  // TempDir.
  unsetenv("XDG_RUNTIME_DIR");
}

} // namespace

namespace {

TEST(CommandLine, WindowWithoutADisplaySaysWhatToUseInstead) {
  Workplace w;
  auto env = w.env();
  // Empty values leave no display for a run with no arguments, which is the one that opens the
  // window.
  env["DISPLAY"] = "";
  env["WAYLAND_DISPLAY"] = "";
  env["QT_QPA_PLATFORM"] = "";
  auto r = runProgram({}, env);
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("não há tela para a janela"), std::string::npos) << r.err;
  // The message points to the daemon as the way to run without a window.
  EXPECT_NE(r.err.find("forcavendas daemon"), std::string::npos);
}

} // namespace

namespace {

// print and report from cron or a timer: no desktop session, no runtime folder; Qt draws
// the PDF and keeps its notices to itself.
TEST(CommandLine, NoQtNoticesWithoutADesktopSession) {
  fvtest::TestDatabase db;
  Workplace w;
  writeFile(w.tmp / "prog" / "sys.txt", "127.0.0.1\r\n");
  writeFile(w.tmp / "prog" / "banco.txt", db.name() + "\r\n");
  auto env = w.env();
  // Emptied as under cron or a timer; the PDF must still be drawn.
  for (const char* name : {"XDG_RUNTIME_DIR", "DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM",
                           "XDG_SESSION_TYPE", "DBUS_SESSION_BUS_ADDRESS"})
    env[name] = "";
  const auto pdf = w.tmp / "diferencas.pdf";
  auto r = runProgram({"report", "differences", "--from", "01/01/2024", "--to", "31/01/2024",
                       "--output", pdf.string()},
                      env);
  // err is shown on failure because any Qt notice would land there.
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(std::filesystem::exists(pdf));
  // Only the settings line.
  EXPECT_EQ(r.err, "");
  // The settings line is captured apart from err, so err can be empty while settings is not.
  EXPECT_NE(r.settings, "");
}

} // namespace
