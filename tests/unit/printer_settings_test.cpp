// The POS printer settings file Impressora.ini: first start, clamping, what activation
// saves and what a failed activation leaves.
#include "platform/files/IniFile.h"
#include "platform/pos/PosError.h"
#include "printing/AtivarImpressora.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

using namespace fv::printing;

namespace {

struct Fixture {
  fvtest::TempDir dir;
  fv::pos::PosPrinter device;
  SlipPrinter printer{device, {}, dir / "Windows/Impressora.ini"};
  PosSettings read() { return LerConfigImpressora(printer.settingsFile, printer.device); }
};

TEST(PrinterSettings, FirstStartShowsTheDevicesValuesAndWritesNothing) {
  Fixture f;
  PosSettings s = f.read();
  EXPECT_EQ(s.model, 1);
  EXPECT_EQ(s.port, "");
  EXPECT_EQ(s.columns, 48);
  EXPECT_EQ(s.codePage, 2);
  EXPECT_TRUE(s.cutPaper);
  EXPECT_TRUE(s.translateTags);
  EXPECT_EQ(s.barWidth, 0);
  EXPECT_EQ(s.qrType, 2);
  EXPECT_EQ(s.qrModuleWidth, 4);
  EXPECT_EQ(s.qrErrorLevel, 0);
  EXPECT_EQ(s.logoKc1, 32);
  EXPECT_EQ(s.logoKc2, 32);
  EXPECT_EQ(s.logoFactorX, 1);
  EXPECT_EQ(s.logoFactorY, 1);
  EXPECT_EQ(s.drawerNumber, 1);
  EXPECT_EQ(s.drawerOnMs, 50);
  EXPECT_EQ(s.drawerOffMs, 200);
  EXPECT_EQ(s.logFile, "");
  EXPECT_FALSE(std::filesystem::exists(f.printer.settingsFile));
}

TEST(PrinterSettings, NumbersAreClampedToTheirRanges) {
  struct Case {
    const char* section;
    const char* key;
    const char* value;
    int PosSettings::*field;
    int shown;
  } cases[] = {
      {"PosPrinter", "Colunas", "2000", &PosSettings::columns, 999},
      {"PosPrinter", "Colunas", "0", &PosSettings::columns, 1},
      {"Logo", "FatorX", "9", &PosSettings::logoFactorX, 4},
      {"Gaveta", "TempoOn", "10", &PosSettings::drawerOnMs, 50},
      {"Barras", "Largura", "-3", &PosSettings::barWidth, 0},
      {"PosPrinter", "PaginaDeCodigo", "9", &PosSettings::codePage, 6},
      {"PosPrinter", "Modelo", "20", &PosSettings::model, 13},
      {"QRCode", "LarguraModulo", "x", &PosSettings::qrModuleWidth, 4},
  };
  for (const auto& c : cases) {
    Fixture f;
    fvtest::writeFile(f.printer.settingsFile,
                      std::string("[") + c.section + "]\r\n" + c.key + "=" + c.value + "\r\n");
    EXPECT_EQ(f.read().*c.field, c.shown) << c.key << "=" << c.value;
  }
}

TEST(PrinterSettings, ReadingHandsPortSerialParametersAndCheckBoxesToTheDevice) {
  Fixture f;
  fvtest::writeFile(f.printer.settingsFile,
                    "[PosPrinter]\r\nPorta=COM2\r\nDeviceParams=BAUD=19200 DATA=8 PARITY=N "
                    "STOP=1 FLOW=NONE\r\nCortarPapel=0\r\nTraduzirTags=0\r\nColunas=40\r\n");
  PosSettings s = f.read();
  EXPECT_EQ(f.printer.device.porta(), "COM2");
  EXPECT_TRUE(f.printer.device.portaSerial());
  EXPECT_EQ(f.printer.device.config.serial.baud, 19200);
  EXPECT_FALSE(f.printer.device.config.CortaPapel);
  EXPECT_FALSE(f.printer.device.config.TraduzirTags);
  EXPECT_EQ(f.printer.device.config.ColunasFonteNormal, 48); // spin edits wait for activation
  EXPECT_EQ(s.columns, 40);

  fvtest::writeFile(f.printer.settingsFile, "[PosPrinter]\r\nPorta=TCP:host:99999\r\n");
  EXPECT_THROW(f.read(), fv::pos::PosError);
  EXPECT_EQ(f.printer.device.porta(), "COM2"); // the refused port leaves the device's own
}

TEST(PrinterSettings, ActivationSavesEveryKeyDrawerIncluded) {
  Fixture f;
  f.printer.panel = f.read();
  f.printer.panel.port = (f.dir / "lp0").string();
  f.printer.panel.model = 4;
  f.printer.panel.drawerNumber = 2;
  f.printer.panel.drawerOnMs = 120;
  f.printer.panel.drawerOffMs = 240;
  f.printer.panel.logoFactorX = 3;
  f.printer.panel.logFile = "C:\\logs\\pos.log";
  AtivarImpressora(f.printer);
  EXPECT_TRUE(f.printer.device.ativo());
  EXPECT_EQ(f.printer.device.config.modelo, fv::pos::Modelo::ppEscVox);
  EXPECT_EQ(f.printer.device.config.logo.FatorX, 3);

  fv::files::IniFile ini(f.printer.settingsFile);
  EXPECT_EQ(ini.value("Gaveta", "TempoOn"), "120");
  EXPECT_EQ(ini.value("Gaveta", "TempoOff"), "240");
  EXPECT_EQ(ini.value("PosPrinter", "DeviceParams"), "BAUD=9600 DATA=8 PARITY=N STOP=1 FLOW=NONE");
  fv::pos::PosPrinter again;
  EXPECT_EQ(LerConfigImpressora(f.printer.settingsFile, again), f.printer.panel);

  AtivarImpressora(f.printer); // deactivates, saves nothing
  EXPECT_FALSE(f.printer.device.ativo());
}

TEST(PrinterSettings, FailedActivationLeavesTheFileAndTheDeviceAsTheyWere) {
  Fixture f;
  fvtest::writeFile(f.printer.settingsFile, "[PosPrinter]\r\nColunas=42\r\n");
  std::string before = fvtest::readFile(f.printer.settingsFile);
  f.printer.panel = f.read();
  f.printer.panel.port = "/nonexistent-folder/lp0";
  EXPECT_THROW(AtivarImpressora(f.printer), fv::pos::PosError);
  EXPECT_FALSE(f.printer.device.ativo());
  EXPECT_EQ(fvtest::readFile(f.printer.settingsFile), before);
  EXPECT_EQ(f.printer.panel.port, f.printer.device.porta());

  f.printer.panel.port = "TCP:";
  EXPECT_THROW(AtivarImpressora(f.printer), fv::pos::PosError); // refused port
  EXPECT_EQ(f.printer.panel.port, "/nonexistent-folder/lp0");
  EXPECT_EQ(fvtest::readFile(f.printer.settingsFile), before);
}

} // namespace
