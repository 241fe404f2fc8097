#include "support/DaemonProcess.h"

#include "support/RunProgram.h"

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <regex>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace fvtest {

namespace fs = std::filesystem;

DaemonProcess::DaemonProcess(const TempDir& tmp, const fv::db::ConnectionParams& server,
                             std::vector<std::string> extraEnv)
    : errPath_(tmp / "stderr") {
  std::vector<std::string> env = {"FORCAVENDAS_DRIVE_C=" + (tmp / "drive_c").string(),
                                  "FORCAVENDAS_PROGRAM_DIR=" + (tmp / "prog").string(),
                                  "FORCAVENDAS_DB_PORT=" + std::to_string(server.port),
                                  "FORCAVENDAS_DB_USER=" + server.user,
                                  "FORCAVENDAS_DB_PASSWORD=" + server.password,
                                  "XDG_RUNTIME_DIR=" + (tmp / "run").string(),
                                  "XDG_STATE_HOME=" + (tmp / "state").string(),
                                  "HOME=" + tmp.path().string(),
                                  "PATH=/usr/bin:/bin"};
  env.insert(env.end(), extraEnv.begin(), extraEnv.end());
  const std::string errPath = errPath_.string();
  pid_ = fork();
  if (pid_ == 0) {
    int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    int null = open("/dev/null", O_RDWR);
    dup2(null, 0);
    dup2(null, 1);
    dup2(err, 2);
    std::vector<char*> envp;
    for (auto& e : env)
      envp.push_back(e.data());
    envp.push_back(nullptr);
    journalOnStderr(envp);
    char* argv[] = {const_cast<char*>(FV_EXECUTABLE), const_cast<char*>("daemon"), nullptr};
    execve(argv[0], argv, envp.data());
    _exit(127);
  }
}

DaemonProcess::~DaemonProcess() {
  if (pid_ > 0 && waitpid(pid_, nullptr, WNOHANG) == 0) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
}

void DaemonProcess::signal(int signal) const {
  kill(pid_, signal);
}

bool DaemonProcess::running() const {
  return pid_ > 0 && waitpid(pid_, nullptr, WNOHANG) == 0;
}

std::string DaemonProcess::log() const {
  return fs::exists(errPath_) ? readFile(errPath_) : "";
}

bool DaemonProcess::await(const std::string& pattern, int seconds) const {
  std::regex re(pattern);
  for (int i = 0; i < seconds * 20; ++i) {
    if (std::regex_search(log(), re)) return true;
    if (waitpid(pid_, nullptr, WNOHANG) != 0) return std::regex_search(log(), re);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
}

int DaemonProcess::count(const std::string& pattern) const {
  const std::string text = log();
  std::regex re(pattern);
  return static_cast<int>(
      std::distance(std::sregex_iterator(text.begin(), text.end(), re), std::sregex_iterator()));
}

int DaemonProcess::terminate(int signal) {
  kill(pid_, signal);
  int status = 0;
  waitpid(pid_, &status, 0);
  pid_ = -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

} // namespace fvtest
