#include "app/Settings.h"

#include "app/ProgramFolders.h"
#include "app/SettingsFileMode.h"
#include "platform/files/IniFile.h"
#include "platform/files/WindowsPath.h"

#include <cstdlib>
#include <stdexcept>
#include <unistd.h>

namespace fv {

namespace {

std::optional<std::string> env(const char* name) {
  const char* v = std::getenv(name);
  if (!v) return std::nullopt;
  return std::string(v);
}

std::filesystem::path defaultDriveC() {
  std::error_code ec;
  if (auto prefix = env("WINEPREFIX"); prefix && !prefix->empty()) {
    std::filesystem::path p = std::filesystem::path(*prefix) / "drive_c";
    if (std::filesystem::is_directory(p, ec)) return p;
  }
  std::filesystem::path home = env("HOME").value_or("/tmp");
  if (std::filesystem::is_directory(home / ".wine/drive_c", ec)) return home / ".wine/drive_c";
  return home / ".local/share/forcavendas/drive_c";
}

// A setting from the environment, else from the settings file, else the fallback.
std::string pick(const char* envName, const files::IniFile* ini, const char* section,
                 const char* key, const std::string& fallback) {
  if (auto v = env(envName)) return *v;
  if (ini)
    if (auto v = ini->value(section, key)) return *v;
  return fallback;
}

} // namespace

std::filesystem::path executableDir() {
  std::error_code ec;
  auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return std::filesystem::current_path();
  return exe.parent_path();
}

Settings Settings::load() {
  Settings s;
  const ProgramFolders folders = resolveProgramFolders(ProgramFolderInputs::fromEnvironment());
  s.programDir = folders.chosen;
  s.programDirsSearched = folders.searched;

  std::optional<files::IniFile> ini;
  auto local = files::findNoCase(s.programDir, "forcavendas.ini");
  if (std::filesystem::exists(local)) ini.emplace(local);

  s.driveC = pick("FORCAVENDAS_DRIVE_C", ini ? &*ini : nullptr, "paths", "drive_c",
                  defaultDriveC().string());
  if (!ini) {
    auto bkp = files::findNoCase(files::findNoCase(s.driveC, "bkp"), "forcavendas.ini");
    if (std::filesystem::exists(bkp)) ini.emplace(bkp);
  }
  const files::IniFile* f = ini ? &*ini : nullptr;
  if (f) {
    s.settingsFile = f->path();
    if (std::string w = secretsExposedWarning(*f); !w.empty()) s.warnings.push_back(w);
  }

  std::string port = pick("FORCAVENDAS_DB_PORT", f, "database", "port", "3306");
  try {
    size_t used = 0;
    unsigned long p = std::stoul(port, &used);
    if (used != port.size() || p == 0 || p > 65535) throw std::invalid_argument(port);
    s.dbPort = static_cast<unsigned>(p);
  } catch (const std::exception&) {
    throw std::runtime_error("Invalid database port '" + port + "' in the settings");
  }
  s.dbUser = pick("FORCAVENDAS_DB_USER", f, "database", "user", "root");
  s.dbPassword = pick("FORCAVENDAS_DB_PASSWORD", f, "database", "password", "");
  s.dbSocket = pick("FORCAVENDAS_DB_SOCKET", f, "database", "socket", "");
  s.loginKey = pick("FORCAVENDAS_LOGIN_KEY", f, "login", "encryption_key", "");
  s.supportUrl = pick("FORCAVENDAS_SUPPORT_URL", f, "support", "url", "");
  s.supportSha256 = pick("FORCAVENDAS_SUPPORT_SHA256", f, "support", "sha256", "");
  s.makerAddress = pick("FORCAVENDAS_MAKER_ADDRESS", f, "maker", "address", "");
  s.makerPhone = pick("FORCAVENDAS_MAKER_PHONE", f, "maker", "phone", "");
  s.calculatorProgram = pick("FORCAVENDAS_CALCULATOR", f, "programs", "calculator", "");
  s.pagePrinter = pick("FORCAVENDAS_PAGE_PRINTER", f, "printing", "page_printer", "");
  const std::string minutos =
      pick("FORCAVENDAS_INCOMPLETE_MINUTES", f, "import", "incomplete_minutes", "10");
  try {
    size_t used = 0;
    const int m = std::stoi(minutos, &used);
    if (used != minutos.size() || m < 0) throw std::invalid_argument(minutos);
    s.incompleteMinutes = m;
  } catch (const std::exception&) {
    throw std::runtime_error("Invalid [import] incomplete_minutes '" + minutos +
                             "' in the settings");
  }
  // Tests and the soak bench run the timers' minutes faster; nothing else reads it.
  if (auto v = env("FORCAVENDAS_TIMER_SPEEDUP"); v && !v->empty()) {
    size_t used = 0;
    int x = 0;
    try {
      x = std::stoi(*v, &used);
    } catch (const std::exception&) {
    }
    if (used != v->size() || x < 1)
      throw std::runtime_error("Invalid FORCAVENDAS_TIMER_SPEEDUP '" + *v + "'");
    s.timerSpeedup = x;
  }
  return s;
}

} // namespace fv
