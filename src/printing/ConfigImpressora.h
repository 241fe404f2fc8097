#pragma once
// The POS printer settings file Impressora.ini (in the Windows folder of drive C) and
// the values of the settings panel it fills: read at start and at every slip, written
// only by a successful activation.
#include "platform/pos/PosPrinter.h"

#include <filesystem>
#include <string>

namespace fv::printing {

struct PosSettings {
  int model = 1; // index in the model list
  std::string port;
  int columns = 48;
  int lineSpacing = 0;
  int bufferLines = 0;
  int skipLines = 0;
  bool cutPaper = true;
  bool portControl = false;
  bool translateTags = true;
  bool ignoreTags = false;
  std::string logFile = "PosPrinter.log";
  int codePage = 2; // index in the code-page list
  int barWidth = 1;
  int barHeight = 0;
  bool barDigits = false;
  int qrType = 2;
  int qrModuleWidth = 4;
  int qrErrorLevel = 0;
  int logoKc1 = 32;
  int logoKc2 = 32;
  int logoFactorX = 4;
  int logoFactorY = 4;
  int drawerNumber = 1;
  int drawerOnMs = 50;
  int drawerOffMs = 200;
  bool drawerInverted = false;
  bool operator==(const PosSettings&) const = default;
};

// C:\Windows\Impressora.ini under the folder standing for drive C.
std::filesystem::path posSettingsFile(const std::filesystem::path& driveC);

// Reads every key, a missing one taking the device's current value (drawer: 1, 50,
// 200), each number clamped to its control's range. Hands the port and the serial
// parameters to the device at once, and the six check boxes too, as their click
// handlers do when the file sets them. A port the device refuses leaves the device's
// own in the result and the error is thrown after everything else is read, or handed
// to `refusal` when one is given.
PosSettings LerConfigImpressora(const std::filesystem::path& file, pos::PosPrinter& device,
                                std::string* refusal = nullptr);

// Writes every key from the panel values; "DeviceParams" from the device. Throws
// std::runtime_error when the file cannot be written.
void GravarConfigImpressora(const std::filesystem::path& file, const PosSettings& panel,
                            const pos::PosPrinter& device);

} // namespace fv::printing
