#pragma once
// The settings files are read or refused, never skipped: a file that is there but cannot be
// read is an error that names it with its permissions, so the administrator sees why.
#include <filesystem>
#include <stdexcept>
#include <string>

namespace fv {

// A setting or a settings file the program cannot use. Its text (Windows-1252) says which
// and why.
class SettingsError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// The file's permissions, owner and group as ls -l shows them ("-rw-r----- root adm"), or
// empty when the file cannot be examined.
std::string permissionsText(const std::filesystem::path& path);

// Whether something is at the path. A path whose folder cannot be searched is "there" as
// far as the program can tell: it cannot say it is not.
bool present(const std::filesystem::path& path);

// Throws SettingsError when the file cannot be opened for reading.
void requireReadable(const std::filesystem::path& path);

// The reason of a failed system call, in Portuguese for the usual ones.
std::string reasonText(int error);

} // namespace fv
