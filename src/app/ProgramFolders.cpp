#include "app/ProgramFolders.h"

#include "app/Settings.h"
#include "platform/files/WindowsPath.h"

#include <cstdlib>

namespace fv {

namespace fs = std::filesystem;

namespace {

std::optional<std::string> variable(const char* name) {
  if (const char* v = std::getenv(name)) return std::string(v);
  return std::nullopt;
}

// The XDG base directory rule: an unset, empty or relative XDG_CONFIG_HOME means ~/.config.
fs::path userConfigHome(const ProgramFolderInputs& in) {
  if (in.xdgConfigHome && fs::path(*in.xdgConfigHome).is_absolute()) return *in.xdgConfigHome;
  return fs::path(in.home.value_or("/")) / ".config";
}

} // namespace

ProgramFolderInputs ProgramFolderInputs::fromEnvironment() {
  ProgramFolderInputs in;
  in.programDirEnv = variable("FORCAVENDAS_PROGRAM_DIR");
  in.xdgConfigHome = variable("XDG_CONFIG_HOME");
  in.home = variable("HOME");
  in.executableDir = fv::executableDir();
  return in;
}

bool isBuildFolder(const fs::path& executableDir) {
  std::error_code ec;
  return fs::is_regular_file(executableDir / "CMakeCache.txt", ec);
}

ProgramFolders resolveProgramFolders(const ProgramFolderInputs& in) {
  if (in.programDirEnv && !in.programDirEnv->empty())
    return {*in.programDirEnv, {*in.programDirEnv}};
  if (isBuildFolder(in.executableDir)) return {in.executableDir, {in.executableDir}};

  ProgramFolders f;
  f.searched = {userConfigHome(in) / "forcavendas", in.systemConfigDir};
  std::error_code ec;
  for (const fs::path& folder : f.searched)
    if (fs::is_regular_file(files::findNoCase(folder, "sys.txt"), ec)) {
      f.chosen = folder;
      return f;
    }
  for (const fs::path& folder : f.searched)
    if (fs::is_directory(folder, ec)) {
      f.chosen = folder;
      return f;
    }
  f.chosen = f.searched.front();
  return f;
}

} // namespace fv
