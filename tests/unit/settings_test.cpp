// Settings: the environment first, then forcavendas.ini (program's folder, then
// <drive C>/bkp).
#include "app/FileAccess.h"
#include "app/Settings.h"
#include "platform/text/Cp1252.h"
#include "support/TempDir.h"

#include <cstdlib>
#include <gtest/gtest.h>

using fvtest::writeFile;

namespace {

class SettingsTest : public ::testing::Test {
protected:
  void SetUp() override {
    for (const char* name : kVars)
      unsetenv(name);
    setenv("FORCAVENDAS_PROGRAM_DIR", (tmp / "prog").c_str(), 1);
    setenv("FORCAVENDAS_DRIVE_C", (tmp / "c").c_str(), 1);
  }
  void TearDown() override {
    for (const char* name : kVars)
      unsetenv(name);
  }
  static constexpr const char* kVars[] = {
      "FORCAVENDAS_PROGRAM_DIR", "FORCAVENDAS_DRIVE_C",      "FORCAVENDAS_DB_PORT",
      "FORCAVENDAS_DB_USER",     "FORCAVENDAS_DB_PASSWORD",  "FORCAVENDAS_DB_SOCKET",
      "FORCAVENDAS_LOGIN_KEY",   "FORCAVENDAS_PAGE_PRINTER", "FORCAVENDAS_DB_TLS",
      "FORCAVENDAS_DB_TLS_CA",   "FORCAVENDAS_DB_TLS_CERT",  "FORCAVENDAS_DB_TLS_KEY"};
  fvtest::TempDir tmp;
};

TEST_F(SettingsTest, DefaultsWithoutAnySettingsFile) {
  fv::Settings s = fv::Settings::load();
  EXPECT_EQ(s.programDir, tmp / "prog");
  EXPECT_EQ(s.driveC, tmp / "c");
  EXPECT_EQ(s.dbPort, 3306u);
  EXPECT_EQ(s.dbUser, "root");
  EXPECT_EQ(s.dbPassword, "");
  EXPECT_TRUE(s.loginKey.empty());
  EXPECT_TRUE(s.pagePrinter.empty()); // the CUPS default queue
  EXPECT_TRUE(s.settingsFile.empty());
}

TEST_F(SettingsTest, ProgramFolderFileBeforeBkpAndEnvironmentBeforeBoth) {
  writeFile(tmp / "c" / "bkp" / "forcavendas.ini",
            "[database]\r\nport=3310\r\nuser=bkp\r\n[login]\r\nencryption_key=K1\r\n");
  fv::Settings fromBkp = fv::Settings::load();
  EXPECT_EQ(fromBkp.dbPort, 3310u);
  EXPECT_EQ(fromBkp.dbUser, "bkp");
  EXPECT_EQ(fromBkp.loginKey, "K1");

  writeFile(
      tmp / "prog" / "ForcaVendas.ini",
      "[database]\r\nport=3320\r\npassword=p w\r\n[printing]\r\npage_printer=EPSON_LX300\r\n");
  fv::Settings fromProgram = fv::Settings::load();
  EXPECT_EQ(fromProgram.dbPort, 3320u);
  EXPECT_EQ(fromProgram.dbPassword, "p w");
  EXPECT_EQ(fromProgram.dbUser, "root"); // the bkp file is not read once the program's is
  EXPECT_EQ(fromProgram.pagePrinter, "EPSON_LX300");

  setenv("FORCAVENDAS_DB_PORT", "3330", 1);
  setenv("FORCAVENDAS_DB_PASSWORD", "", 1); // set but empty: no password
  setenv("FORCAVENDAS_PAGE_PRINTER", "Laser", 1);
  fv::Settings fromEnv = fv::Settings::load();
  EXPECT_EQ(fromEnv.pagePrinter, "Laser");
  EXPECT_EQ(fromEnv.dbPort, 3330u);
  EXPECT_EQ(fromEnv.dbPassword, "");
}

TEST_F(SettingsTest, UnusablePortIsRefused) {
  for (const char* port : {"abc", "0", "70000", "33 06"}) {
    setenv("FORCAVENDAS_DB_PORT", port, 1);
    EXPECT_THROW(fv::Settings::load(), std::runtime_error) << port;
  }
}

// The encrypted connection's settings: a certificate named without a folder is in the
// settings folder; a value that cannot be used says which setting and where it came from.
TEST_F(SettingsTest, TlsSettingsAndUnusableValuesNameTheirSource) {
  const auto ini = tmp / "prog" / "forcavendas.ini";
  writeFile(ini, "[database]\r\ntls=verify\r\ntls_ca=ca.pem\r\ntls_cert=/etc/ssl/c.pem\r\n");
  fv::Settings s = fv::Settings::load();
  EXPECT_EQ(s.dbTls, "verify");
  EXPECT_EQ(s.dbTlsCa, tmp / "prog" / "ca.pem");
  EXPECT_EQ(s.dbTlsCert, "/etc/ssl/c.pem");
  EXPECT_TRUE(s.dbTlsKey.empty());

  struct Case {
    const char* file;
    const char *variable, *value;
    const char* words;
  };
  const std::vector<Case> cases = {
      {"[database]\r\ntls=yes\r\n", nullptr, nullptr,
       "Valor inválido 'yes' em [database] tls ({ini}): use off, on ou verify"},
      {"", "FORCAVENDAS_DB_TLS", "required",
       "Valor inválido 'required' em [database] tls (ambiente FORCAVENDAS_DB_TLS)"},
      {"[database]\r\nport=3306x\r\n", nullptr, nullptr,
       "Valor inválido '3306x' em [database] port ({ini}): use um número de 1 a 65535"},
      {"[import]\r\nincomplete_minutes=-1\r\n", nullptr, nullptr,
       "Valor inválido '-1' em [import] incomplete_minutes ({ini})"},
  };
  for (const Case& c : cases) {
    writeFile(ini, c.file);
    if (c.variable) setenv(c.variable, c.value, 1);
    std::string words = fv::cp1252(c.words);
    if (const size_t at = words.find("{ini}"); at != std::string::npos)
      words.replace(at, 5, ini.string());
    try {
      fv::Settings::load();
      ADD_FAILURE() << c.words;
    } catch (const fv::SettingsError& e) {
      EXPECT_NE(std::string(e.what()).find(words), std::string::npos) << e.what();
    }
    if (c.variable) unsetenv(c.variable);
  }
}

} // namespace
