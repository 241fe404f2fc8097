#pragma once
// The quarantine folder: order files whose content failed, each kept with its error text in
// "<name>.erro", until somebody sends them back to the import folder.
#include <filesystem>
#include <string>
#include <vector>

namespace fv::importacao {

struct QuarantinedFile {
  std::filesystem::path path;
  std::string error; // the text of its ".erro" note (Windows-1252)
};

// Keeps the file's bytes, as the run read them, in the quarantine folder (a name already
// there keeps both), writes the error beside them and removes the file. Returns where the
// bytes went. Throws when they could not be kept there: the file then stays where it was.
std::filesystem::path quarantine(const std::filesystem::path& driveC,
                                 const std::filesystem::path& file, const std::string& bytes,
                                 const std::string& name, const std::string& error);

std::vector<QuarantinedFile> listQuarantined(const std::filesystem::path& driveC);

// Moves every quarantined file back into the import folder (under a new name when one of
// that name is waiting there) and removes its note. Returns how many went back.
int resendQuarantined(const std::filesystem::path& driveC, const std::string& importFolder);

} // namespace fv::importacao
