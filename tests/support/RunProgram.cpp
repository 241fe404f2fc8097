#include "support/RunProgram.h"

#include "support/FileSizeLimit.h"
#include "support/TempDir.h"

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <grp.h>
#include <regex>
#include <stdexcept>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace fvtest {

namespace {

// The executable and its arguments.
std::vector<std::string> commandLine(const std::vector<std::string>& args) {
  std::vector<std::string> all{FV_EXECUTABLE};
  all.insert(all.end(), args.begin(), args.end());
  return all;
}

// argv or envp over the strings, ending with a null pointer.
std::vector<char*> pointers(std::vector<std::string>& strings) {
  std::vector<char*> out;
  for (auto& s : strings)
    out.push_back(s.data());
  out.push_back(nullptr);
  return out;
}

} // namespace

void journalOnStderr(std::vector<char*>& envp) {
  for (char*& e : envp)
    if (e && std::string(e) == "JOURNAL_STREAM=stderr") {
      struct stat st {};
      fstat(STDERR_FILENO, &st);
      static std::string stream;
      stream = "JOURNAL_STREAM=" + std::to_string(st.st_dev) + ":" + std::to_string(st.st_ino);
      e = stream.data();
    }
}

ProgramResult runProgram(const std::vector<std::string>& args,
                         const std::map<std::string, std::string>& env,
                         const std::filesystem::path& workDir, long fileSizeLimit) {
  return runProgramAs(std::nullopt, args, env, workDir, fileSizeLimit);
}

ProgramResult runProgramAs(std::optional<uid_t> user, const std::vector<std::string>& args,
                           const std::map<std::string, std::string>& env,
                           const std::filesystem::path& workDir, long fileSizeLimit) {
  TempDir capture;
  std::string outPath = (capture / "out").string();
  std::string errPath = (capture / "err").string();

  std::map<std::string, std::string> merged;
  for (char** e = environ; *e; ++e) {
    std::string kv(*e);
    size_t eq = kv.find('=');
    if (eq != std::string::npos) merged[kv.substr(0, eq)] = kv.substr(eq + 1);
  }
  for (const auto& [k, v] : env) {
    if (v.empty())
      merged.erase(k);
    else
      merged[k] = v;
  }
  std::vector<std::string> envStrings;
  for (const auto& [k, v] : merged)
    envStrings.push_back(k + "=" + v);
  std::vector<char*> envp = pointers(envStrings);
  std::vector<std::string> argStrings = commandLine(args);
  std::vector<char*> argv = pointers(argStrings);

  pid_t pid = fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) {
    int in = open("/dev/null", O_RDONLY);
    int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    dup2(in, 0);
    dup2(out, 1);
    dup2(err, 2);
    journalOnStderr(envp);
    if (user && (setgroups(0, nullptr) != 0 || setgid(*user) != 0 || setuid(*user) != 0))
      _exit(125);
    if (!workDir.empty() && chdir(workDir.c_str()) != 0) _exit(126);
    if (fileSizeLimit >= 0) limitFileSize(fileSizeLimit);
    execve(argv[0], argv.data(), envp.data());
    _exit(127);
  }
  int wstatus = 0;
  waitpid(pid, &wstatus, 0);
  ProgramResult r;
  r.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : 128 + WTERMSIG(wstatus);
  r.out = readFile(outPath);
  r.err = readFile(errPath);
  // With its journal priority, its time or the program's name before it.
  static const std::regex settingsLine(
      "^(<\\d>)?(\\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d:\\d\\d - |forcavendas: )?"
      "Configurações: pasta [^\n]*\n");
  std::smatch m;
  if (std::regex_search(r.err, m, settingsLine)) {
    r.settings = m.str();
    r.err = m.suffix();
  }
  return r;
}

pid_t startProgram(const std::vector<std::string>& args,
                   const std::map<std::string, std::string>& env,
                   const std::filesystem::path& errFile) {
  const std::string errPath = errFile.string();
  const pid_t pid = fork();
  if (pid == 0) {
    for (const auto& [k, v] : env)
      v.empty() ? unsetenv(k.c_str()) : setenv(k.c_str(), v.c_str(), 1);
    int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    int null = open("/dev/null", O_RDWR);
    dup2(null, 0);
    dup2(null, 1);
    dup2(err, 2);
    std::vector<std::string> argStrings = commandLine(args);
    execv(argStrings[0].c_str(), pointers(argStrings).data());
    _exit(127);
  }
  return pid;
}

int waitProgram(pid_t pid) {
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

std::string shellOutput(const std::string& command) {
  std::string out;
  FILE* p = popen(command.c_str(), "r");
  if (!p) return out;
  char buffer[4096];
  for (size_t n; (n = fread(buffer, 1, sizeof buffer, p)) > 0;)
    out.append(buffer, n);
  pclose(p);
  return out;
}

} // namespace fvtest
