// The settings files as an administrator leaves them: one that cannot be read is an error
// naming it and its permissions (never skipped into a wrong connection), a secret shared
// with a group is quiet, one every user can read is warned about; and every run's first
// line says which settings are in use.
#include "support/ProgramEnv.h"
#include "support/RunProgram.h"
#include "support/TempDir.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>
#include <unistd.h>

namespace fs = std::filesystem;
using fvtest::writeFile;

namespace {

constexpr uid_t kNobody = 65534;

// The program's folder, readable by the user who runs the program: root runs it as nobody,
// for whom a root-owned 0600 file is closed.
struct Office {
  explicit Office(const std::string& database = {}) {
    fvtest::prepareProgramFolders(tmp, database);
    if (asRoot()) {
      for (const fs::path& p : {tmp.path(), tmp / "prog", tmp / "drive_c"})
        fs::permissions(p, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                               fs::perms::others_read | fs::perms::others_exec);
      for (const fs::path& p : {tmp / "run", tmp / "drive_c"})
        if (::chown(p.c_str(), kNobody, kNobody) != 0) ADD_FAILURE() << "chown " << p;
    }
  }
  static bool asRoot() { return ::geteuid() == 0; }
  // The file closed to the user who runs the program.
  void close(const fs::path& file) const {
    fs::permissions(file,
                    asRoot() ? fs::perms::owner_read | fs::perms::owner_write : fs::perms::none);
  }
  fvtest::ProgramResult run(const std::vector<std::string>& args) const {
    auto env = fvtest::programEnv(tmp);
    env["HOME"] = tmp.path().string();
    return fvtest::runProgramAs(asRoot() ? std::optional<uid_t>(kNobody) : std::nullopt, args, env);
  }
  fvtest::TempDir tmp;
};

TEST(SettingsAccess, AFileThatCannotBeReadIsAnErrorNamingIt) {
  for (const char* name : {"forcavendas.ini", "sys.txt", "banco.txt"}) {
    SCOPED_TRACE(name);
    Office o;
    writeFile(o.tmp / "prog" / "sys.txt", "127.0.0.1\r\n");
    writeFile(o.tmp / "prog" / "banco.txt", "erp\r\n");
    writeFile(o.tmp / "prog" / "forcavendas.ini", "[database]\r\nuser=erp\r\n");
    const fs::path file = o.tmp / "prog" / name;
    o.close(file);
    const std::string named = "Não é possível ler o arquivo " + file.string() + " (";

    for (const char* verb : {"config", "export"}) {
      const auto r = o.run({verb});
      EXPECT_EQ(r.status, 1) << verb << r.out << r.err;
      EXPECT_NE(r.err.find(named), std::string::npos) << verb << ": " << r.err;
      EXPECT_NE(r.err.find("): permissão negada"), std::string::npos) << r.err;
      EXPECT_EQ(r.err.find("Can't connect"), std::string::npos) << "it went on without the file";
      if (Office::asRoot()) {
        EXPECT_NE(r.err.find("(-rw------- root root)"), std::string::npos) << r.err;
      }
    }
  }
}

TEST(SettingsAccess, GroupMayShareTheSecretOthersMayNotAndTheFirstLineNamesTheSettings) {
  fvtest::TestDatabase db;
  Office o(db.name());
  const fs::path ini = o.tmp / "prog" / "forcavendas.ini";
  writeFile(ini, "[database]\r\npassword=not-the-one-in-use\r\n");
  // The environment's password wins; the file's secret is what the warning is about.
  struct Case {
    fs::perms mode;
    bool warns;
  };
  using P = fs::perms;
  for (const Case& c :
       {Case{P::owner_read | P::owner_write | P::group_read, false},
        Case{P::owner_read | P::owner_write | P::group_read | P::others_read, true}}) {
    fs::permissions(ini, c.mode);
    auto env = fvtest::programEnv(o.tmp);
    const auto r = fvtest::runProgram({"export", "--only", "01"}, env);
    EXPECT_EQ(r.status, 0) << r.err;
    // The first line on stderr: the settings folder and file in use.
    EXPECT_NE(r.settings.find("Configurações: pasta " + (o.tmp / "prog").string() +
                              " (FORCAVENDAS_PROGRAM_DIR), arquivo " + ini.string() + "\n"),
              std::string::npos)
        << r.settings << r.err;
    EXPECT_EQ(r.err.find("Aviso:") != std::string::npos, c.warns) << r.err;
    if (c.warns) {
      EXPECT_NE(r.err.find("chmod 600 " + ini.string()), std::string::npos) << r.err;
    }
    EXPECT_EQ(r.err.find("not-the-one-in-use"), std::string::npos) << "a secret was printed";
  }
}

} // namespace
