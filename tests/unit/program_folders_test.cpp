// The program's folder: the environment, a build folder, or where Linux keeps settings;
// and the warning for a settings file with secrets that others can read.
#include "app/ProgramFolders.h"
#include "app/SettingsFileMode.h"
#include "platform/text/Cp1252.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;
using fvtest::writeFile;

namespace {

TEST(ProgramFolders, ChosenFolderAndTheFoldersLookedIn) {
  struct Case {
    const char* name;
    std::vector<const char*> files; // made under the temporary folder before resolving
    std::optional<std::string> programDirEnv, xdgConfigHome;
    const char* exeDir;
    const char* chosen;
    std::vector<const char*> searched;
  };
  const std::vector<Case> cases = {
      {"environment first",
       {"bin/CMakeCache.txt", "xdg/forcavendas/sys.txt"},
       "/prog",
       "xdg",
       "bin",
       "/prog",
       {"/prog"}},
      {"empty environment value is unset",
       {"bin/CMakeCache.txt"},
       "",
       "xdg",
       "bin",
       "bin",
       {"bin"}},
      {"build folder",
       {"bin/CMakeCache.txt", "xdg/forcavendas/sys.txt"},
       {},
       "xdg",
       "bin",
       "bin",
       {"bin"}},
      {"installed: user's folder with the host file",
       {"xdg/forcavendas/sys.txt", "etc/sys.txt"},
       {},
       "xdg",
       "bin",
       "xdg/forcavendas",
       {"xdg/forcavendas", "etc"}},
      {"installed: the machine's folder holds the host file",
       {"xdg/forcavendas/forcavendas.ini", "etc/SYS.TXT"},
       {},
       "xdg",
       "bin",
       "etc",
       {"xdg/forcavendas", "etc"}},
      {"installed: no host file, the first folder that exists",
       {"etc/forcavendas.ini"},
       {},
       "xdg",
       "bin",
       "etc",
       {"xdg/forcavendas", "etc"}},
      {"installed: nothing yet, the user's folder",
       {},
       {},
       "xdg",
       "bin",
       "xdg/forcavendas",
       {"xdg/forcavendas", "etc"}},
      {"installed: XDG_CONFIG_HOME unset means ~/.config",
       {},
       {},
       {},
       "bin",
       "home/.config/forcavendas",
       {"home/.config/forcavendas", "etc"}},
      {"installed: a relative XDG_CONFIG_HOME is ignored",
       {},
       {},
       "relative/dir",
       "bin",
       "home/.config/forcavendas",
       {"home/.config/forcavendas", "etc"}},
  };
  for (const Case& c : cases) {
    fvtest::TempDir tmp;
    auto at = [&](const std::string& p) { return p.front() == '/' ? fs::path(p) : tmp / p; };
    for (const char* f : c.files)
      writeFile(tmp / f, "x\r\n");
    fv::ProgramFolderInputs in;
    in.programDirEnv = c.programDirEnv;
    if (c.xdgConfigHome)
      in.xdgConfigHome =
          *c.xdgConfigHome == "relative/dir" ? *c.xdgConfigHome : at(*c.xdgConfigHome).string();
    in.home = (tmp / "home").string();
    in.executableDir = tmp / c.exeDir;
    in.systemConfigDir = tmp / "etc";

    const fv::ProgramFolders f = fv::resolveProgramFolders(in);
    EXPECT_EQ(f.chosen, at(c.chosen)) << c.name;
    std::vector<fs::path> searched;
    for (const char* s : c.searched)
      searched.push_back(at(s));
    EXPECT_EQ(f.searched, searched) << c.name;
  }
}

// The file and its folder as an administrator sets them: a group may share the secret
// (0640 root:forcavendas) as long as nobody else may read it or put another file in its
// place.
TEST(SettingsFileMode, WarnsOnlyWhenOthersCanReadASecretOrReplaceTheFile) {
  struct Case {
    const char* body;
    int file, folder;
    const char* warns; // a word of the warning; nullptr: quiet
  };
  const std::vector<Case> cases = {
      {"[database]\r\npassword=s3cret\r\n", 0644, 0755, "qualquer usuário"},
      {"[login]\r\nencryption_key=K\r\n", 0604, 0700, "qualquer usuário"},
      {"[database]\r\npassword=s3cret\r\n", 0640, 0755, nullptr},
      {"[database]\r\npassword=s3cret\r\n", 0640, 0775, "chmod go-w"},
      {"[database]\r\npassword=s3cret\r\n", 0640, 0757, "chmod go-w"},
      {"[database]\r\npassword=s3cret\r\n", 0600, 0777, nullptr},
      {"[database]\r\nport=3307\r\nuser=erp\r\n", 0644, 0777, nullptr},
      {"[database]\r\npassword=\r\n", 0604, 0755, nullptr},
  };
  for (const Case& c : cases) {
    fvtest::TempDir tmp;
    const fs::path folder = tmp / "etc";
    const fs::path file = folder / "forcavendas.ini";
    writeFile(file, c.body);
    fs::permissions(file, static_cast<fs::perms>(c.file));
    fs::permissions(folder, static_cast<fs::perms>(c.folder));
    const std::string warning = fv::secretsExposedWarning(fv::files::IniFile(file));
    SCOPED_TRACE(std::string(c.body) + " " + std::to_string(c.file) + " in " +
                 std::to_string(c.folder));
    if (!c.warns) {
      EXPECT_EQ(warning, "");
      continue;
    }
    EXPECT_NE(warning.find(fv::cp1252(c.warns)), std::string::npos) << warning;
    EXPECT_NE(warning.find("chmod 600 " + file.string()), std::string::npos) << warning;
    EXPECT_EQ(warning.find("s3cret"), std::string::npos) << "the secret was shown";
  }
}

// What each folder held and why one was chosen: the words `config` and the first line of a
// run show.
TEST(ProgramFolders, SaysWhyAndWhatEachFolderHeld) {
  struct Case {
    std::vector<const char*> files;
    const char* reason;
    const char *user, *machine;
  };
  const std::vector<Case> cases = {
      {{"xdg/forcavendas/sys.txt", "etc/sys.txt"},
       "a primeira que tem sys.txt",
       "tem sys.txt",
       "tem sys.txt"},
      {{"xdg/forcavendas/forcavendas.ini", "etc/sys.txt"},
       "a primeira que tem sys.txt",
       "existe, sem sys.txt",
       "tem sys.txt"},
      {{"etc/forcavendas.ini"},
       "nenhuma tem sys.txt; a primeira que existe",
       "não existe",
       "existe, sem sys.txt"},
      {{}, "nenhuma existe; a do usuário", "não existe", "não existe"},
  };
  for (const Case& c : cases) {
    fvtest::TempDir tmp;
    for (const char* f : c.files)
      writeFile(tmp / f, "x\r\n");
    fv::ProgramFolderInputs in;
    in.xdgConfigHome = (tmp / "xdg").string();
    in.executableDir = tmp / "bin";
    in.systemConfigDir = tmp / "etc";
    const fv::ProgramFolders f = fv::resolveProgramFolders(in);
    EXPECT_EQ(f.reason, fv::cp1252(c.reason));
    const std::vector<fv::FolderLook> looks = {{tmp / "xdg" / "forcavendas", fv::cp1252(c.user)},
                                               {tmp / "etc", fv::cp1252(c.machine)}};
    EXPECT_EQ(f.looks, looks) << c.reason;
  }
}

} // namespace
