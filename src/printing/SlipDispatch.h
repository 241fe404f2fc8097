#pragma once
// The POS slip of print type 4, as the dispatch and the command line reach it.
#include "app/AppContext.h"

#include <filesystem>
#include <optional>
#include <string>

namespace fv::printing {

// Prints the slip of order numped on the POS printer, or writes it to output. Throws
// with the printer's message when it fails.
void ImprimirComanda(AppContext& ctx, const std::string& numped,
                     std::optional<std::filesystem::path> output = std::nullopt);

} // namespace fv::printing
