// Drive-C paths, private-profile ini files and first-line files on real files.
#include "platform/files/IniFile.h"
#include "platform/files/TextFile.h"
#include "platform/files/WindowsPath.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;
using fvtest::readFile;
using fvtest::writeFile;

namespace {

class DriveCTest : public ::testing::Test {
protected:
  fvtest::TempDir tmp;
};

TEST_F(DriveCTest, ComponentsMatchExistingFoldersWhateverTheirCase) {
  fs::create_directories(tmp / "BKP" / "ArqForcaVendas");
  writeFile(tmp / "BKP" / "Sys.TXT", "h\r\n");
  EXPECT_EQ(fv::files::localPath(tmp.path(), "c:\\bkp\\sys.txt"), tmp / "BKP" / "Sys.TXT");
  EXPECT_EQ(fv::files::localPath(tmp.path(), "C:/Bkp/arqforcavendas"),
            tmp / "BKP" / "ArqForcaVendas");
  // Missing components keep the case given, under the existing ones.
  EXPECT_EQ(fv::files::localPath(tmp.path(), "C:\\bkp\\Novo\\x.txt"),
            tmp / "BKP" / "Novo" / "x.txt");
  EXPECT_EQ(fv::files::localPath(tmp.path(), "C:\\"), tmp.path());
}

TEST_F(DriveCTest, ForceDirectoriesCreatesParentsAndAcceptsExisting) {
  fs::path p = fv::files::localPath(tmp.path(), "C:\\Zelmor\\Sincronizador\\Arquivos\\Enviar");
  fv::files::forceDirectories(p);
  EXPECT_TRUE(fs::is_directory(p));
  EXPECT_NO_THROW(fv::files::forceDirectories(p));
  writeFile(tmp / "arquivo", "x");
  EXPECT_THROW(fv::files::forceDirectories(tmp / "arquivo" / "sub"), fs::filesystem_error);
}

TEST(FirstLine, WithoutItsLineBreakAndOtherwiseUnchanged) {
  fvtest::TempDir tmp;
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"localhost\r\nsecond\r\n", "localhost"},
      {" Servidor \nx", " Servidor "},
      {"old-mac\rnext", "old-mac"},
      {"\r\nafter empty", ""},
      {"no line break", "no line break"},
      {"", ""},
  };
  for (const auto& [bytes, first] : cases) {
    writeFile(tmp / "f.txt", bytes);
    EXPECT_EQ(fv::files::LerPrimeiraLinha(tmp / "f.txt"), first) << bytes;
  }
  EXPECT_THROW(fv::files::LerPrimeiraLinha(tmp / "absent.txt"), std::runtime_error);
}

TEST(IniFile, ReadsWithWindowsSemantics) {
  fvtest::TempDir tmp;
  writeFile(tmp / "a.ini", "; comment\r\n"
                           "[Outra]\r\nTimerExportacao=99\r\n"
                           "[ CONFIGURACAO ]\r\n"
                           "pastaexportacao = C:\\Zelmor\\Envio\\ \r\n"
                           "TimerExportacao=5 min\r\n"
                           "TIMEREXPORTACAO=7\r\n"
                           "Quoted=\"  spaced  \"\r\n"
                           "Empty=\r\n"
                           "[configuracao]\r\nLater=1\n");
  fv::files::IniFile ini(tmp / "a.ini");
  EXPECT_EQ(ini.readString("Configuracao", "PastaExportacao", "-"), "C:\\Zelmor\\Envio\\");
  EXPECT_EQ(ini.readString("CONFIGURACAO", "TimerExportacao", "-"), "5 min"); // first wins
  EXPECT_EQ(ini.readString("CONFIGURACAO", "Quoted", "-"), "  spaced  ");
  EXPECT_EQ(ini.readString("CONFIGURACAO", "Empty", "-"), "");
  EXPECT_EQ(ini.readString("CONFIGURACAO", "Absent", "dflt"), "dflt");
  EXPECT_EQ(ini.readString("CONFIGURACAO", "Later", "-"), "1"); // a repeated section counts
  EXPECT_EQ(ini.readInteger("Outra", "TimerExportacao", 0), 99);
  EXPECT_EQ(ini.readInteger("CONFIGURACAO", "TimerExportacao", -1), -1); // not an integer
  fv::files::IniFile missing(tmp / "absent.ini");
  EXPECT_EQ(missing.readString("CONFIGURACAO", "x", "d"), "d");
  EXPECT_FALSE(missing.sectionExists("CONFIGURACAO"));
}

TEST(IniFile, WritesInPlaceKeepingEveryOtherByte) {
  fvtest::TempDir tmp;
  const std::string original = "[Opcoes]\r\nImprime=0\r\nTpImpressora=1\r\n\r\n"
                               "[Outra]\r\nCaminho=C:\\a\\b\r\n";
  writeFile(tmp / "o.ini", original);
  fv::files::IniFile ini(tmp / "o.ini");
  ini.writeString("opcoes", "imprime", "1");
  ini.writeString("Opcoes", "Novo", "x=y");
  ini.writeBool("Terceira", "Ligado", true);
  EXPECT_EQ(readFile(tmp / "o.ini"), "[Opcoes]\r\nimprime=1\r\nTpImpressora=1\r\nNovo=x=y\r\n\r\n"
                                     "[Outra]\r\nCaminho=C:\\a\\b\r\n[Terceira]\r\nLigado=1\r\n");
  EXPECT_EQ(ini.readString("Opcoes", "Novo", ""), "x=y");
  EXPECT_TRUE(ini.readBool("terceira", "ligado", false));

  fv::files::IniFile fresh(tmp / "new" / "n.ini");
  EXPECT_THROW(fresh.writeString("S", "K", "V"), std::runtime_error); // its folder is missing
  fv::files::IniFile created(tmp / "n.ini");
  created.writeString("S", "K", "V");
  EXPECT_EQ(readFile(tmp / "n.ini"), "[S]\r\nK=V\r\n");
}

} // namespace
