#pragma once
// The settings panel's test page ("Imprimir Teste"): model, code page and columns, a
// ruler as wide as the columns, the accented letters of Portuguese, bold, double width
// and a Code 39 bar code, then the cut; so the office can set up a printer without an
// order. Also the sample the preview shows when no order is selected.
#include "platform/pos/PosConfig.h"

#include <string>
#include <vector>

namespace fv::printing {

std::vector<std::string> testPrintLines(const pos::PosConfig& config);

} // namespace fv::printing
