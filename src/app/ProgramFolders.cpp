#include "app/ProgramFolders.h"

#include "app/Settings.h"
#include "platform/files/WindowsPath.h"
#include "platform/text/Cp1252.h"

#include <cerrno>
#include <sys/stat.h>

namespace fv {

namespace fs = std::filesystem;

namespace {

// The XDG base directory rule: an unset, empty or relative XDG_CONFIG_HOME means ~/.config.
fs::path userConfigHome(const ProgramFolderInputs& in) {
  if (in.xdgConfigHome && fs::path(*in.xdgConfigHome).is_absolute()) return *in.xdgConfigHome;
  return fs::path(in.home.value_or("/")) / ".config";
}

enum class Holds { HostFile, NoHostFile, Closed, Nothing };

// What a folder holds, as far as this user can see.
Holds examine(const fs::path& folder) {
  struct stat st {};
  if (::stat(folder.c_str(), &st) != 0) return errno == EACCES ? Holds::Closed : Holds::Nothing;
  if (!S_ISDIR(st.st_mode)) return Holds::Nothing;
  const fs::path host = files::findNoCase(folder, "sys.txt");
  if (::stat(host.c_str(), &st) == 0) return Holds::HostFile;
  return errno == EACCES ? Holds::Closed : Holds::NoHostFile;
}

std::string describe(Holds h) {
  switch (h) {
  case Holds::HostFile:
    return cp1252("tem sys.txt");
  case Holds::NoHostFile:
    return cp1252("existe, sem sys.txt");
  case Holds::Closed:
    return cp1252("sem permissão para entrar na pasta");
  case Holds::Nothing:
    break;
  }
  return cp1252("não existe");
}

} // namespace

ProgramFolderInputs ProgramFolderInputs::fromEnvironment(const Environment& env) {
  ProgramFolderInputs in;
  in.programDirEnv = env("FORCAVENDAS_PROGRAM_DIR");
  in.xdgConfigHome = env("XDG_CONFIG_HOME");
  in.home = env("HOME");
  in.executableDir = fv::executableDir();
  return in;
}

bool isBuildFolder(const fs::path& executableDir) {
  std::error_code ec;
  return fs::is_regular_file(executableDir / "CMakeCache.txt", ec);
}

ProgramFolders resolveProgramFolders(const ProgramFolderInputs& in) {
  if (in.programDirEnv && !in.programDirEnv->empty())
    return {*in.programDirEnv, {*in.programDirEnv}, "FORCAVENDAS_PROGRAM_DIR", {}};
  if (isBuildFolder(in.executableDir))
    return {in.executableDir,
            {in.executableDir},
            cp1252("pasta de compilação (CMakeCache.txt ao lado do executável)"),
            {}};

  ProgramFolders f;
  f.searched = {userConfigHome(in) / "forcavendas", in.systemConfigDir};
  std::vector<Holds> holds;
  for (const fs::path& folder : f.searched)
    holds.push_back(examine(folder));

  size_t chosen = f.searched.size();
  for (size_t i = 0; i < holds.size() && chosen == f.searched.size(); ++i)
    if (holds[i] == Holds::HostFile) {
      chosen = i;
      f.reason = cp1252("a primeira que tem sys.txt");
    }
  for (size_t i = 0; i < holds.size() && chosen == f.searched.size(); ++i)
    if (holds[i] == Holds::NoHostFile) {
      chosen = i;
      f.reason = cp1252("nenhuma tem sys.txt; a primeira que existe");
    }
  if (chosen == f.searched.size()) {
    chosen = 0;
    f.reason = cp1252("nenhuma existe; a do usuário");
  }
  f.chosen = f.searched[chosen];
  for (size_t i = 0; i < f.searched.size(); ++i)
    f.looks.push_back({f.searched[i], describe(holds[i])});
  return f;
}

} // namespace fv
