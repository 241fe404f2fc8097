#pragma once
// The order slip as the print command and the import's printing step ask for it: on the
// POS printer of Impressora.ini, or written to a file instead.
#include "app/AppContext.h"

#include <filesystem>
#include <optional>
#include <string>

namespace fv::printing {

// Prints the slip of order `numped` (its digits are taken).
// Without `output`: on the configured POS printer, activated first when it is not active
// (which saves Impressora.ini, as the settings panel's "Ativar" does); the device stays
// active for the next slip of the same context.
// With `output`, nothing is activated and no printer is needed: a ".txt" file gets the
// slip's buffer lines with their tags (Windows-1252, CR LF after each line), a ".prn" file
// the bytes the printer would get, whole or not at all; any other extension is refused.
// Throws std::runtime_error (or a subclass) with the message for the user: database
// error, printer not ready, port failure, file not writable.
void printSlip(AppContext& ctx, const std::string& numped,
               const std::optional<std::filesystem::path>& output = std::nullopt);

} // namespace fv::printing
