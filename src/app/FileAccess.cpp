#include "app/FileAccess.h"

#include "platform/text/Cp1252.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fv {

std::string permissionsText(const std::filesystem::path& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return {};
  std::string mode = S_ISDIR(st.st_mode) ? "d" : "-";
  const mode_t bits[] = {S_IRUSR, S_IWUSR, S_IXUSR, S_IRGRP, S_IWGRP,
                         S_IXGRP, S_IROTH, S_IWOTH, S_IXOTH};
  for (int i = 0; i < 9; ++i)
    mode += (st.st_mode & bits[i]) ? "rwx"[i % 3] : '-';
  const passwd* user = ::getpwuid(st.st_uid);
  const group* grupo = ::getgrgid(st.st_gid);
  return mode + " " + (user ? user->pw_name : std::to_string(st.st_uid)) + " " +
         (grupo ? grupo->gr_name : std::to_string(st.st_gid));
}

bool present(const std::filesystem::path& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 || errno == EACCES;
}

std::string reasonText(int error) {
  switch (error) {
  case EACCES:
  case EPERM:
    return cp1252("permissão negada");
  case ENOENT:
    return cp1252("não existe");
  case EISDIR:
    return cp1252("é uma pasta");
  case ENOTDIR:
    return cp1252("parte do caminho não é uma pasta");
  default:
    return std::strerror(error);
  }
}

void requireReadable(const std::filesystem::path& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd >= 0) {
    ::close(fd);
    return;
  }
  const int error = errno;
  std::string text = cp1252("Não é possível ler o arquivo ") + path.string();
  if (const std::string perms = permissionsText(path); !perms.empty()) text += " (" + perms + ")";
  text += ": " + reasonText(error);
  if (error == EACCES) {
    const passwd* user = ::getpwuid(::geteuid());
    text += cp1252(". Dê ao usuário ") + (user ? user->pw_name : std::to_string(::geteuid())) +
            cp1252(" a leitura dele (como dono ou pelo grupo) ou use outra pasta de configurações");
  }
  throw SettingsError(text);
}

} // namespace fv
