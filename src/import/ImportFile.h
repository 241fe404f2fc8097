#pragma once
// One complete order file: its records in order, each order (a header "16" and the items
// "17" after it, up to the next header) one transaction.
#include "import/Importacao.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fv::importacao {

// Imports the file at `local` (Windows path `caminho`) whose bytes were read, and split into
// `linhas` (nothing, with `erroLeitura`, when they could not be read). On success the bytes
// are backed up and the file removed from the import folder. Throws ImportError: passing
// (the file stays where it was, its current order rolled back) or lasting (the bytes are
// backed up and the file moved to quarantine with its error beside it).
void importFile(Importacao& imp, const std::string& caminho, const std::filesystem::path& local,
                const std::optional<std::string>& bytes, std::vector<std::string_view> linhas,
                const std::string& erroLeitura);

std::string NomeSemPasta(const std::string& caminho);

} // namespace fv::importacao
