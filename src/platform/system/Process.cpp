#include "platform/system/Process.h"

#include "platform/text/Cp1252.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace fv::sys {

namespace {

std::vector<char*> argvOf(const std::string& program, const std::vector<std::string>& args) {
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const auto& a : args)
    argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  return argv;
}

// In a child before exec: no blocked signals from the parent, no terminal input, and
// optionally no output either.
void prepareChild(bool quiet) {
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
  int null = open("/dev/null", O_RDWR);
  if (null >= 0) {
    dup2(null, STDIN_FILENO);
    if (quiet) {
      dup2(null, STDOUT_FILENO);
      dup2(null, STDERR_FILENO);
    }
    if (null > STDERR_FILENO) close(null);
  }
}

// The errno a child wrote into the close-on-exec pipe, or 0 when exec succeeded.
int readChildErrno(int fd) {
  int e = 0;
  ssize_t n;
  do {
    n = read(fd, &e, sizeof e);
  } while (n < 0 && errno == EINTR);
  close(fd);
  return n == static_cast<ssize_t>(sizeof e) ? e : 0;
}

void reportErrno(int fd) {
  int e = errno;
  ssize_t ignored = write(fd, &e, sizeof e);
  (void)ignored;
}

pid_t waitFor(pid_t pid, int* status, int options) {
  pid_t r;
  do {
    r = waitpid(pid, status, options);
  } while (r < 0 && errno == EINTR);
  return r;
}

} // namespace

bool programExists(const std::string& program) {
  if (program.empty()) return false;
  if (program.find('/') != std::string::npos) return access(program.c_str(), X_OK) == 0;
  const char* path = std::getenv("PATH");
  std::string dirs = path ? path : "/usr/bin:/bin";
  size_t start = 0;
  while (start <= dirs.size()) {
    size_t end = dirs.find(':', start);
    if (end == std::string::npos) end = dirs.size();
    std::string candidate = end > start ? dirs.substr(start, end - start) : std::string(".");
    candidate += '/';
    candidate += program;
    if (access(candidate.c_str(), X_OK) == 0) return true;
    start = end + 1;
  }
  return false;
}

bool startProgram(const std::string& program, const std::vector<std::string>& args,
                  std::string* error) {
  auto fail = [error](std::string why) {
    if (error) *error = std::move(why);
    return false;
  };
  if (!programExists(program)) return fail("'" + program + cp1252("' não foi encontrado"));
  int pipefd[2];
  if (pipe2(pipefd, O_CLOEXEC) != 0) return fail(std::strerror(errno));
  auto argv = argvOf(program, args);
  pid_t pid = fork();
  if (pid < 0) {
    close(pipefd[0]);
    close(pipefd[1]);
    return fail(std::strerror(errno));
  }
  if (pid == 0) {
    // A grandchild in its own session: this process never waits for it and it leaves no
    // zombie behind.
    close(pipefd[0]);
    setsid();
    pid_t grandchild = fork();
    if (grandchild != 0) {
      if (grandchild < 0) reportErrno(pipefd[1]);
      _exit(grandchild < 0 ? 1 : 0);
    }
    prepareChild(false);
    execvp(argv[0], argv.data());
    reportErrno(pipefd[1]);
    _exit(127);
  }
  close(pipefd[1]);
  int status = 0;
  waitFor(pid, &status, 0);
  if (int e = readChildErrno(pipefd[0])) return fail(std::strerror(e));
  return true;
}

bool openWithDesktop(const std::string& target, std::string* error) {
  return startProgram("xdg-open", {target}, error);
}

int runAndWait(const std::string& program, const std::vector<std::string>& args,
               const std::function<void()>& wait) {
  int pipefd[2];
  if (pipe2(pipefd, O_CLOEXEC) != 0) return -1;
  auto argv = argvOf(program, args);
  pid_t pid = fork();
  if (pid < 0) {
    close(pipefd[0]);
    close(pipefd[1]);
    return -1;
  }
  if (pid == 0) {
    close(pipefd[0]);
    prepareChild(true);
    execvp(argv[0], argv.data());
    reportErrno(pipefd[1]);
    _exit(127);
  }
  close(pipefd[1]);
  int status = 0;
  pid_t done;
  while ((done = waitFor(pid, &status, WNOHANG)) == 0) {
    if (wait) wait();
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  if (readChildErrno(pipefd[0])) return -1;
  // No status to read (a SIGCHLD ignored by whoever started us reaps the child): the
  // outcome is unknown, never a success.
  if (done < 0) return -1;
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return -1;
}

} // namespace fv::sys
