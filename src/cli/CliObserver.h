#pragma once
// The command line's face of a run: a progress bar on a terminal (at most about 20
// redraws a second), the headlines and the log on stdout, message boxes as
// "Caption: text" lines on stderr answered OK (a question: No).
#include "app/RunObserver.h"

#include <chrono>
#include <ostream>
#include <string>

namespace fv::cli {

class CliObserver : public RunObserver {
public:
  CliObserver(std::ostream& out, std::ostream& err, bool progressBar);
  ~CliObserver() override;

  void headline(Run run, std::string_view text) override;
  void detail(Run run, Detail detail, std::string_view text) override;
  void progress(Run run, int64_t position, int64_t maximum) override;
  void log(const LogEntry& entry) override;
  void files(FileList, ListChange, std::string_view) override {}
  void running(Run, bool) override {}
  Answer ask(const Message& message) override;

  // Clears the progress bar line, if one is shown.
  void finishProgress();

private:
  void drawProgress(bool force);

  std::ostream& out_;
  std::ostream& err_;
  bool progressBar_;
  bool barShown_ = false;
  std::string step_; // the export's row
  int64_t max_ = 0, pos_ = 0;
  std::chrono::steady_clock::time_point lastDraw_{};
};

} // namespace fv::cli
