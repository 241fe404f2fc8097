#pragma once
// Activation and deactivation of the POS printer from its settings panel.
#include "printing/SlipPrinter.h"

namespace fv::printing {

// Inactive: hands the panel's values to the device in the panel's order, opens the port
// and saves the settings file. On failure the device stays inactive, nothing is saved,
// the panel shows the device's model and port again, and the error is thrown.
// Active: deactivates the device; nothing is saved.
void AtivarImpressora(SlipPrinter& printer);

// Hands the panel's values to the device without opening anything (the bytes of a job
// then follow them). Throws PosError for a model, port or code page the device refuses.
void applyPanel(const PosSettings& panel, pos::PosPrinter& device);

} // namespace fv::printing
