#pragma once
// The program's folder: where sys.txt, banco.txt and forcavendas.ini are looked for first.
// FORCAVENDAS_PROGRAM_DIR names it; a build folder is its own program's folder; an
// installed program keeps them where Linux keeps settings: the user's configuration
// folder, then the machine's. What was chosen is said with why, and so is each folder
// passed over.
#include "app/Environment.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace fv {

struct ProgramFolderInputs {
  std::optional<std::string> programDirEnv; // FORCAVENDAS_PROGRAM_DIR
  std::optional<std::string> xdgConfigHome; // XDG_CONFIG_HOME
  std::optional<std::string> home;          // HOME
  std::filesystem::path executableDir;
  std::filesystem::path systemConfigDir = "/etc/forcavendas";

  static ProgramFolderInputs fromEnvironment(const Environment& env = processEnvironment());
};

// One folder looked in and what was found there (Windows-1252 text: "tem sys.txt",
// "não existe"...).
struct FolderLook {
  std::filesystem::path folder;
  std::string found;
  bool operator==(const FolderLook&) const = default;
};

struct ProgramFolders {
  std::filesystem::path chosen;                // the program's folder
  std::vector<std::filesystem::path> searched; // the folders it was chosen from, in order
  std::string reason;                          // why it was chosen (Windows-1252)
  std::vector<FolderLook> looks;               // each folder searched and what it held
};

// A build folder is the one CMake made: it holds CMakeCache.txt beside the executable.
bool isBuildFolder(const std::filesystem::path& executableDir);

// Installed: of $XDG_CONFIG_HOME/forcavendas (~/.config/forcavendas when unset) and
// /etc/forcavendas, the first that holds sys.txt; else the first that exists; else the
// user's, so that a first start names the folder to create.
ProgramFolders resolveProgramFolders(const ProgramFolderInputs& in);

} // namespace fv
