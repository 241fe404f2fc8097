#pragma once
#include <filesystem>
#include <optional>
#include <string>

namespace fv::files {

// The whole file as bytes; nothing when it cannot be opened.
std::optional<std::string> readWholeFile(const std::filesystem::path& path);
// Writes the bytes, replacing the file. Throws std::runtime_error naming the file.
void writeWholeFile(const std::filesystem::path& path, const std::string& bytes);
// The first line of an existing text file without its line break, otherwise unchanged
// (no trimming). Throws std::runtime_error naming the file when it cannot be read.
std::string LerPrimeiraLinha(const std::filesystem::path& path);

} // namespace fv::files
