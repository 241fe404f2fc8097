#pragma once
// Windows paths ("C:\Zelmor\...") on this machine: drive C is a folder of ours, and each
// component is matched case-insensitively against what already exists, as Windows
// does, so "c:\bkp" and "C:\BKP" are one folder.
#include <filesystem>
#include <string>
#include <string_view>

namespace fv::files {

// Maps a Windows path to a local one. "C:\a\b" and "c:/a/b" go under `driveC`, the
// folder that stands for drive C; a path without a drive letter is taken relative to the current
// folder (or as a local absolute path when it starts with "/"). Existing components are matched
// case-insensitively; missing ones keep the case given.
std::filesystem::path localPath(const std::filesystem::path& driveC, std::string_view windowsPath);

// Finds an entry of a folder by name, ignoring ASCII case; the exact name wins.
// Returns the folder joined with the name as given when nothing matches.
std::filesystem::path findNoCase(const std::filesystem::path& folder, std::string_view name);

// Creates the folder with all missing parents (ForceDirectories). Throws on failure.
void forceDirectories(const std::filesystem::path& folder);

} // namespace fv::files
