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

TEST(SettingsFileMode, WarnsWhenOthersCanReadASecret) {
  struct Case {
    const char* body;
    fs::perms mode;
    bool warns;
  };
  using P = fs::perms;
  const std::vector<Case> cases = {
      {"[database]\r\npassword=s3cret\r\n", P::owner_read | P::owner_write | P::others_read, true},
      {"[login]\r\nencryption_key=K\r\n", P::owner_read | P::owner_write | P::group_read, true},
      {"[database]\r\npassword=s3cret\r\n", P::owner_read | P::owner_write, false},
      {"[database]\r\nport=3307\r\nuser=erp\r\n",
       P::owner_read | P::owner_write | P::group_read | P::others_read, false},
      {"[database]\r\npassword=\r\n", P::owner_read | P::others_read, false},
  };
  for (const Case& c : cases) {
    fvtest::TempDir tmp;
    const fs::path file = tmp / "forcavendas.ini";
    writeFile(file, c.body);
    fs::permissions(file, c.mode);
    const std::string warning = fv::secretsExposedWarning(fv::files::IniFile(file));
    EXPECT_EQ(!warning.empty(), c.warns) << c.body << " " << static_cast<int>(c.mode);
    if (c.warns) {
      EXPECT_NE(warning.find("chmod 600 " + file.string()), std::string::npos) << warning;
      EXPECT_EQ(warning.find("s3cret"), std::string::npos) << "the secret was shown";
    }
  }
}

} // namespace
