#pragma once
// This program's own settings: the environment first, then forcavendas.ini (the
// program's folder first, then <drive C>/bkp/). Secrets are never logged or shown.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace fv {

struct Settings {
  std::filesystem::path programDir; // where sys.txt and banco.txt are looked for first
  std::filesystem::path driveC;     // the folder standing for drive C:
  unsigned dbPort = 3306;
  std::string dbUser = "root";
  std::string dbPassword;
  std::string dbSocket;
  std::string loginKey;   // key of the ERP's enciphered passwords
  std::string supportUrl; // remote-support program (https only)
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

  // Reads the environment and the settings file. Throws std::runtime_error on a value
  // that cannot be used (a port that is not a number).
  static Settings load();
};

// The folder of the running executable.
std::filesystem::path executableDir();

} // namespace fv
