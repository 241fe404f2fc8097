#pragma once
// `forcavendas daemon`, the real executable, started in the background on a prepared
// temporary folder (drive_c, prog, run) with its stderr in a file, killed at the end if it
// still runs.
#include "platform/db/Connection.h"
#include "support/TempDir.h"

#include <csignal>
#include <string>
#include <sys/types.h>
#include <vector>

namespace fvtest {

class DaemonProcess {
public:
  // `tmp` must hold drive_c, prog (with sys.txt and banco.txt) and run. `extraEnv`:
  // "NAME=value" entries added to the daemon's environment ("JOURNAL_STREAM=stderr": its
  // stderr is the journal's stream).
  DaemonProcess(const TempDir& tmp, const fv::db::ConnectionParams& server,
                std::vector<std::string> extraEnv = {});
  ~DaemonProcess();
  DaemonProcess(const DaemonProcess&) = delete;
  DaemonProcess& operator=(const DaemonProcess&) = delete;

  std::string log() const;
  // Waits until the log matches the pattern (a regular expression); false after the time.
  bool await(const std::string& pattern, int seconds = 20) const;
  // How many times the pattern occurs in the log.
  int count(const std::string& pattern) const;
  // The signal (SIGTERM by default), then its exit status (128 + signal when a signal ended
  // it).
  int terminate(int signal = SIGTERM);
  void signal(int signal) const;
  bool running() const;

private:
  std::filesystem::path errPath_;
  pid_t pid_ = -1;
};

// The journal's priority prefix and one timestamp that begin each line of the log.
inline const std::string kLogStamp = R"(<\d>\d{4}-\d\d-\d\d \d\d:\d\d:\d\d )";

} // namespace fvtest
