#pragma once
// Files that hold personal data (copies of order files with customers' names, tax ids and
// phones, their error notes): readable and writable by their owner only, whatever the
// umask, and the folders made for them open to the owner only.
#include <filesystem>
#include <string>

namespace fv::files {

// Makes the folder and its missing parents with mode 0700 (folders that exist keep
// theirs). Throws std::filesystem::filesystem_error.
void forcePrivateDirectories(const std::filesystem::path& folder);
// Copies the file's bytes to `to` (replaced when it exists) with mode 0600. Throws
// std::filesystem::filesystem_error with the system's error.
void copyPrivateFile(const std::filesystem::path& from, const std::filesystem::path& to);
// Writes the bytes to the file (replaced when it exists) with mode 0600.
void writePrivateFile(const std::filesystem::path& path, const std::string& bytes);

} // namespace fv::files
