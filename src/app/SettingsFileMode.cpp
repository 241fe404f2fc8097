#include "app/SettingsFileMode.h"

#include "platform/text/Cp1252.h"

#include <sys/stat.h>

namespace fv {

std::string secretsExposedWarning(const files::IniFile& ini) {
  const bool holdsSecret = !ini.readString("database", "password", "").empty() ||
                           !ini.readString("login", "encryption_key", "").empty();
  struct stat st {};
  if (!holdsSecret || stat(ini.path().c_str(), &st) != 0) return {};
  if ((st.st_mode & (S_IRGRP | S_IROTH)) == 0) return {};
  const std::string path = ini.path().string();
  return cp1252("Aviso: o arquivo " + path +
                " guarda senhas e outros usuários podem lê-lo; restrinja-o com: chmod 600 " + path);
}

} // namespace fv
