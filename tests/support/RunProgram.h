#pragma once
// Runs the real forcavendas executable with a prepared environment and captures its
// output and exit status.
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace fvtest {

struct ProgramResult {
  int status = -1; // exit status, or 128 + signal
  std::string out;
  std::string err;
};

// Runs FV_EXECUTABLE with the arguments. `env` entries are added to (or, with an empty
// value, removed from) the current environment. With fileSizeLimit, the program's files
// may not grow past that many bytes (FileSizeLimit.h: a full disk).
ProgramResult runProgram(const std::vector<std::string>& args,
                         const std::map<std::string, std::string>& env = {},
                         const std::filesystem::path& workDir = {}, long fileSizeLimit = -1);

// What a shell command writes on stdout (pdftotext, lpstat ...); empty when it cannot run.
std::string shellOutput(const std::string& command);

} // namespace fvtest
