#pragma once
// This program's own settings: the environment first, then forcavendas.ini (the
// program's folder first, then <drive C>/bkp/). Secrets are never logged or shown. Each
// setting remembers where its value came from, for `forcavendas config`.
#include "app/Environment.h"
#include "app/ProgramFolders.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace fv {

// Where one setting's value came from.
struct SettingOrigin {
  enum class Source { Default, File, Environment };
  std::string name;     // "[database] port"
  std::string variable; // "FORCAVENDAS_DB_PORT"
  std::string value;    // as used (Windows-1252); a secret's is never shown
  Source source = Source::Default;
  bool secret = false;
  std::string note; // how a default was chosen ("~/.wine/drive_c")
};

struct Settings {
  std::filesystem::path programDir; // where sys.txt and banco.txt are looked for first
  std::filesystem::path driveC;     // the folder standing for drive C:
  unsigned dbPort = 3306;
  std::string dbUser = "root";
  std::string dbPassword;
  std::string dbSocket;
  std::string dbTls =
      "off"; // off, on (encrypted) or verify (encrypted, server certificate checked)
  std::filesystem::path dbTlsCa, dbTlsCert, dbTlsKey; // empty: none (the system's CAs)
  std::string loginKey;                               // key of the ERP's enciphered passwords
  std::string supportUrl;                             // remote-support program (https only)
  std::string supportSha256;
  std::string makerAddress;
  std::string makerPhone;
  std::string calculatorProgram;
  std::string pagePrinter;            // CUPS queue of the page documents; empty: the CUPS default
  int incompleteMinutes = 10;         // an order file without its end marker, before quarantine
  int timerSpeedup = 1;               // the run timers' minutes pass this many times faster
  std::filesystem::path settingsFile; // the settings file read, if any
  std::vector<std::string> warnings;  // for the face to show (a settings file others can read)
  std::vector<std::filesystem::path> programDirsSearched; // programDir was chosen from these
  std::string programDirReason;                           // why programDir (Windows-1252)
  std::vector<FolderLook> programDirLooks;                // each folder searched and what it held
  std::vector<SettingOrigin> origins; // every setting, in the order of the settings file

  // Reads the environment and the settings file. Throws SettingsError on a value that
  // cannot be used (a port that is not a number) or a settings file that cannot be read.
  static Settings load();
  static Settings load(const Environment& env, const ProgramFolderInputs& folders);

  // The line every run begins with: the settings folder and file in use (Windows-1252).
  std::string inUse() const;
};

// The folder of the running executable.
std::filesystem::path executableDir();

} // namespace fv
