// The host and database files and the synchroniser's ini, on a temporary drive C.
#include "app/ConfigFiles.h"
#include "app/Settings.h"
#include "platform/files/WindowsPath.h"
#include "platform/text/Cp1252.h"
#include "platform/text/Errors.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

using fvtest::writeFile;

namespace {

class ConfigurationTest : public ::testing::Test {
protected:
  void SetUp() override {
    settings.programDir = tmp / "prog";
    settings.driveC = tmp / "drive_c";
    std::filesystem::create_directories(settings.programDir);
    std::filesystem::create_directories(settings.driveC);
  }
  void ini(const std::string& body) {
    writeFile(settings.driveC / "Zelmor" / "Sincronizador" / "ConfigOrdivo.ini",
              "[CONFIGURACAO]\r\n" + body);
  }
  fvtest::TempDir tmp;
  fv::Settings settings;
};

TEST_F(ConfigurationTest, HostFileInProgramFolderThenInBkpOfDriveC) {
  EXPECT_THROW(fv::connectionParams(settings), fv::MissingHostFile);
  writeFile(settings.driveC / "BKP" / "SYS.TXT", "servidor\r\nignored\r\n");
  auto p = fv::connectionParams(settings);
  EXPECT_EQ(p.host, "servidor");
  EXPECT_EQ(p.database, "beleza"); // no database file anywhere
  writeFile(settings.driveC / "BKP" / "Banco.Txt", "erp_bkp\n");
  EXPECT_EQ(fv::connectionParams(settings).database, "erp_bkp");

  writeFile(settings.programDir / "sys.txt", " Local Host \r\n");
  writeFile(settings.programDir / "Banco.txt", "erp\r\n");
  p = fv::connectionParams(settings);
  EXPECT_EQ(p.host, " Local Host "); // first line, unchanged
  EXPECT_EQ(p.database, "erp");
}

TEST_F(ConfigurationTest, MissingHostFileMessageNamesThePlacesLookedIn) {
  settings.programDirsSearched = {tmp / "xdg" / "forcavendas", tmp / "etc"};
  try {
    fv::connectionParams(settings);
    FAIL() << "no host file anywhere";
  } catch (const fv::MissingHostFile& e) {
    EXPECT_EQ(e.message().text,
              fv::cp1252("Está faltando o arquivo de configuração do sistema procure o "
                         "responsável pelo sistema.\rProcurado em:\r" +
                         (tmp / "xdg" / "forcavendas" / "sys.txt").string() + "\r" +
                         (tmp / "etc" / "sys.txt").string() + "\r" +
                         (settings.driveC / "bkp" / "sys.txt").string()));
  }
  fv::MissingHostFile e;
  fv::Message m = e.message();
  EXPECT_EQ(m.text, fv::cp1252("Está faltando o arquivo de configuração do sistema procure o "
                               "responsável pelo sistema."));
  EXPECT_EQ(m.caption, fv::cp1252("Atenção!"));
  EXPECT_EQ(m.icon, fv::MessageIcon::Error);
}

TEST_F(ConfigurationTest, SynchroniserIntervalsAndFixedFolders) {
  struct Case {
    std::string body;
    int64_t exportMs, importMs;
  };
  const std::vector<Case> cases = {
      {"TimerExportacao=5\r\nTimerImportacao=2\r\n", 290000, 130000},
      {"TimerExportacao=10\r\nTimerImportacao=1\r\n", 590000, 70000},
      {"TimerExportacao=5 min\r\n", 290000, 10000},
      {"TimerExportacao=\r\nTimerImportacao=abc\r\n", -10000, 10000},
      {"TimerExportacao=00000000000003\r\n", 170000, 10000},
  };
  for (const Case& c : cases) {
    ini(c.body + "PastaExportacao=D:\\Outra\r\nPastaImportacao=D:\\Mais\r\n");
    fv::SyncConfig estado;
    fv::LerConfiguracaoSincronizador(settings.driveC, estado);
    EXPECT_EQ(estado.exportIntervalMs, c.exportMs) << c.body;
    EXPECT_EQ(estado.importIntervalMs, c.importMs) << c.body;
    EXPECT_EQ(estado.automaticExport(), c.exportMs > 0);
    EXPECT_EQ(estado.sendFolder, "C:\\Zelmor\\Sincronizador\\Arquivos\\Enviar");
    EXPECT_EQ(estado.importFolder, "C:\\Zelmor\\Sincronizador\\Arquivos\\Buscados");
  }
}

TEST_F(ConfigurationTest, MissingIniGivesZeroMinutesAndTheFixedFolders) {
  EXPECT_FALSE(fv::syncConfigExists(settings.driveC));
  fv::SyncConfig estado;
  fv::LerConfiguracaoSincronizador(settings.driveC, estado);
  EXPECT_EQ(estado.exportIntervalMs, -10000);
  EXPECT_FALSE(estado.automaticExport());
  EXPECT_EQ(estado.importIntervalMs, 10000);
  EXPECT_EQ(estado.sendFolder, "C:\\Zelmor\\Sincronizador\\Arquivos\\Enviar");
}

TEST_F(ConfigurationTest, MinutesOverflowingThirtyTwoBitsIsAConversionError) {
  ini("TimerExportacao=99999999999\r\n");
  fv::SyncConfig estado;
  try {
    fv::LerConfiguracaoSincronizador(settings.driveC, estado);
    FAIL() << "an overflow must fail";
  } catch (const fv::ConversionError& e) {
    EXPECT_EQ(e.what(), fv::cp1252("'99999999999' não é um valor inteiro válido"));
  }
  EXPECT_EQ(estado.exportIntervalMs, 1000); // unchanged
  EXPECT_TRUE(estado.sendFolder.empty());
}

} // namespace
