#pragma once
// The POS printer as the program keeps it: the device (the context's, active from one
// slip to the next), the values of its settings panel and the settings file they are read
// from and saved to.
#include "platform/pos/PosPrinter.h"
#include "printing/ConfigImpressora.h"

#include <filesystem>

namespace fv::printing {

struct SlipPrinter {
  pos::PosPrinter& device;
  PosSettings panel;
  std::filesystem::path settingsFile; // posSettingsFile(the folder standing for drive C)
};

} // namespace fv::printing
