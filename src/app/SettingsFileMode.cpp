#include "app/SettingsFileMode.h"

#include "platform/text/Cp1252.h"

#include <sys/stat.h>

namespace fv {

std::string secretsExposedWarning(const files::IniFile& ini) {
  const bool holdsSecret = !ini.readString("database", "password", "").empty() ||
                           !ini.readString("login", "encryption_key", "").empty();
  struct stat file {
  }, folder{};
  if (!holdsSecret || stat(ini.path().c_str(), &file) != 0) return {};
  const std::string path = ini.path().string();
  if (file.st_mode & S_IROTH)
    return cp1252("Aviso: o arquivo " + path +
                  " guarda senhas e qualquer usuário pode lê-lo; restrinja-o com: chmod 600 " +
                  path + " (ou chmod 640, se o grupo dele precisar lê-lo)");
  const std::string dir = ini.path().parent_path().empty() ? "." : ini.path().parent_path();
  if ((file.st_mode & S_IRGRP) && stat(dir.c_str(), &folder) == 0 &&
      (folder.st_mode & (S_IWGRP | S_IWOTH)))
    return cp1252("Aviso: o arquivo " + path +
                  " guarda senhas, o grupo dele pode lê-lo e a pasta " + dir +
                  " aceita arquivos de outros usuários; use chmod 600 " + path +
                  " ou tire a escrita da pasta: chmod go-w " + dir);
  return {};
}

} // namespace fv
