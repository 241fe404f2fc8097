#pragma once
// Runs the real forcavendas executable with a prepared environment and captures its
// output and exit status.
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace fvtest {

struct ProgramResult {
  int status = -1; // exit status, or 128 + signal
  std::string out;
  std::string err;        // stderr without the settings line
  std::string settings{}; // the line every run begins with on stderr, naming the settings in use
};

// Runs FV_EXECUTABLE with the arguments. The first line of its stderr, when it is the one
// that names the settings in use ("Configurações: pasta ..."), goes to `settings`. `env` entries
// are added to (or, with an empty value, removed from) the current environment.
// JOURNAL_STREAM=stderr stands for the program's stderr, as systemd names the journal's stream.
// With fileSizeLimit, the program's files may not grow past that many bytes (FileSizeLimit.h:
// a full disk).
ProgramResult runProgram(const std::vector<std::string>& args,
                         const std::map<std::string, std::string>& env = {},
                         const std::filesystem::path& workDir = {}, long fileSizeLimit = -1);

// The same as another user (uid and gid `user`, no other groups); the test must run as root.
ProgramResult runProgramAs(std::optional<uid_t> user, const std::vector<std::string>& args,
                           const std::map<std::string, std::string>& env = {},
                           const std::filesystem::path& workDir = {}, long fileSizeLimit = -1);

// Starts FV_EXECUTABLE in the background with `env` as runProgram takes it, stdin and
// stdout on /dev/null and stderr into `errFile`. Returns its process id.
pid_t startProgram(const std::vector<std::string>& args,
                   const std::map<std::string, std::string>& env,
                   const std::filesystem::path& errFile);
// Waits for it: its exit status, or 128 + the signal that ended it.
int waitProgram(pid_t pid);

// In a child about to exec: "JOURNAL_STREAM=stderr" becomes the device and inode of its
// stderr.
void journalOnStderr(std::vector<char*>& envp);

// What a shell command writes on stdout (pdftotext, lpstat ...); empty when it cannot run.
std::string shellOutput(const std::string& command);

} // namespace fvtest
