#include "app/Settings.h"

#include "app/FileAccess.h"
#include "app/ProgramFolders.h"
#include "app/SettingsFileMode.h"
#include "platform/files/IniFile.h"
#include "platform/files/WindowsPath.h"
#include "platform/text/Cp1252.h"

#include <unistd.h>

namespace fv {

namespace fs = std::filesystem;

namespace {

fs::path defaultDriveC(const Environment& env, std::string& why) {
  std::error_code ec;
  if (auto prefix = env("WINEPREFIX"); prefix && !prefix->empty()) {
    fs::path p = fs::path(*prefix) / "drive_c";
    if (fs::is_directory(p, ec)) {
      why = "$WINEPREFIX/drive_c";
      return p;
    }
  }
  fs::path home = env("HOME").value_or("/tmp");
  if (fs::is_directory(home / ".wine/drive_c", ec)) {
    why = "~/.wine/drive_c";
    return home / ".wine/drive_c";
  }
  why = "~/.local/share/forcavendas/drive_c";
  return home / ".local/share/forcavendas/drive_c";
}

// The settings file of a folder, when there is one; one that is there but cannot be read
// is an error.
std::optional<files::IniFile> settingsFileIn(const fs::path& folder) {
  const fs::path file = files::findNoCase(folder, "forcavendas.ini");
  if (!present(file)) return std::nullopt;
  requireReadable(file);
  return files::IniFile(file);
}

// Reads each setting from the environment, else the settings file, else its default, and
// notes where it came from.
class Reader {
public:
  Reader(const Environment& env, std::vector<SettingOrigin>& origins)
      : env_(env), origins_(origins) {}
  void use(const files::IniFile* ini) { ini_ = ini; }

  std::string get(const char* variable, const char* section, const char* key,
                  const std::string& fallback, bool secret = false) {
    SettingOrigin o;
    o.name = std::string("[") + section + "] " + key;
    o.variable = variable;
    o.secret = secret;
    if (auto v = env_(variable)) {
      o.value = *v;
      o.source = SettingOrigin::Source::Environment;
    } else if (auto f = ini_ ? ini_->value(section, key) : std::nullopt) {
      o.value = *f;
      o.source = SettingOrigin::Source::File;
    } else {
      o.value = fallback;
    }
    origins_.push_back(o);
    return o.value;
  }

  // A whole number in [low, high]; anything else names the setting and where it came from.
  int number(const char* variable, const char* section, const char* key, int fallback, int low,
             int high) {
    const std::string text = get(variable, section, key, std::to_string(fallback));
    try {
      size_t used = 0;
      const long v = std::stol(text, &used);
      if (used == text.size() && v >= low && v <= high) return static_cast<int>(v);
    } catch (const std::exception&) {
    }
    throw SettingsError(cp1252("Valor inválido '") + text + "' em " + origins_.back().name + " (" +
                        where(origins_.back()) + cp1252("): use um número de ") +
                        std::to_string(low) + " a " + std::to_string(high));
  }

  std::string where(const SettingOrigin& o) const {
    if (o.source == SettingOrigin::Source::Environment) return "ambiente " + o.variable;
    if (o.source == SettingOrigin::Source::File) return ini_->path().string();
    return cp1252("padrão");
  }

private:
  const Environment& env_;
  std::vector<SettingOrigin>& origins_;
  const files::IniFile* ini_ = nullptr;
};

// A certificate or key file: relative names are taken in the program's folder.
fs::path tlsFile(const std::string& value, const fs::path& programDir) {
  if (value.empty()) return {};
  fs::path p(value);
  return p.is_absolute() ? p : programDir / p;
}

} // namespace

fs::path executableDir() {
  std::error_code ec;
  auto exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec) return fs::current_path();
  return exe.parent_path();
}

Settings Settings::load() {
  const Environment env = processEnvironment();
  return load(env, ProgramFolderInputs::fromEnvironment(env));
}

Settings Settings::load(const Environment& env, const ProgramFolderInputs& inputs) {
  Settings s;
  const ProgramFolders folders = resolveProgramFolders(inputs);
  s.programDir = folders.chosen;
  s.programDirsSearched = folders.searched;
  s.programDirReason = folders.reason;
  s.programDirLooks = folders.looks;

  std::optional<files::IniFile> ini = settingsFileIn(s.programDir);
  Reader r(env, s.origins);
  r.use(ini ? &*ini : nullptr);
  std::string why;
  const fs::path fallbackDriveC = defaultDriveC(env, why);
  s.driveC = r.get("FORCAVENDAS_DRIVE_C", "paths", "drive_c", fallbackDriveC.string());
  if (s.origins.back().source == SettingOrigin::Source::Default) s.origins.back().note = why;
  if (!ini) {
    ini = settingsFileIn(files::findNoCase(s.driveC, "bkp"));
    r.use(ini ? &*ini : nullptr);
    // drive_c of a file found under drive C cannot move drive C: it stays as it was.
  }
  if (ini) {
    s.settingsFile = ini->path();
    if (std::string w = secretsExposedWarning(*ini); !w.empty()) s.warnings.push_back(w);
  }

  s.dbPort =
      static_cast<unsigned>(r.number("FORCAVENDAS_DB_PORT", "database", "port", 3306, 1, 65535));
  s.dbUser = r.get("FORCAVENDAS_DB_USER", "database", "user", "root");
  s.dbPassword = r.get("FORCAVENDAS_DB_PASSWORD", "database", "password", "", true);
  s.dbSocket = r.get("FORCAVENDAS_DB_SOCKET", "database", "socket", "");
  s.dbTls = r.get("FORCAVENDAS_DB_TLS", "database", "tls", "off");
  if (s.dbTls != "off" && s.dbTls != "on" && s.dbTls != "verify")
    throw SettingsError(cp1252("Valor inválido '") + s.dbTls + "' em [database] tls (" +
                        r.where(s.origins.back()) + "): use off, on ou verify");
  s.dbTlsCa = tlsFile(r.get("FORCAVENDAS_DB_TLS_CA", "database", "tls_ca", ""), s.programDir);
  s.dbTlsCert = tlsFile(r.get("FORCAVENDAS_DB_TLS_CERT", "database", "tls_cert", ""), s.programDir);
  s.dbTlsKey = tlsFile(r.get("FORCAVENDAS_DB_TLS_KEY", "database", "tls_key", ""), s.programDir);
  s.loginKey = r.get("FORCAVENDAS_LOGIN_KEY", "login", "encryption_key", "", true);
  s.supportUrl = r.get("FORCAVENDAS_SUPPORT_URL", "support", "url", "");
  s.supportSha256 = r.get("FORCAVENDAS_SUPPORT_SHA256", "support", "sha256", "");
  s.makerAddress = r.get("FORCAVENDAS_MAKER_ADDRESS", "maker", "address", "");
  s.makerPhone = r.get("FORCAVENDAS_MAKER_PHONE", "maker", "phone", "");
  s.calculatorProgram = r.get("FORCAVENDAS_CALCULATOR", "programs", "calculator", "");
  s.pagePrinter = r.get("FORCAVENDAS_PAGE_PRINTER", "printing", "page_printer", "");
  s.incompleteMinutes =
      r.number("FORCAVENDAS_INCOMPLETE_MINUTES", "import", "incomplete_minutes", 10, 0, 1000000);
  // Tests and the soak bench run the timers' minutes faster; nothing else reads it, and it
  // is no setting of the file.
  if (auto v = env("FORCAVENDAS_TIMER_SPEEDUP"); v && !v->empty()) {
    size_t used = 0;
    int x = 0;
    try {
      x = std::stoi(*v, &used);
    } catch (const std::exception&) {
    }
    if (used != v->size() || x < 1)
      throw SettingsError(cp1252("Valor inválido '") + *v + "' em FORCAVENDAS_TIMER_SPEEDUP");
    s.timerSpeedup = x;
  }
  return s;
}

std::string Settings::inUse() const {
  return cp1252("Configurações: pasta ") + programDir.string() +
         (programDirReason.empty() ? "" : " (" + programDirReason + ")") + ", " +
         (settingsFile.empty() ? cp1252("sem forcavendas.ini")
                               : "arquivo " + settingsFile.string());
}

} // namespace fv
