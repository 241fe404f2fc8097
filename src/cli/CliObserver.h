#pragma once
// The command line's face of a run: a progress bar on a terminal (at most about 20
// redraws a second), the run's result lines on stdout, message boxes as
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

  void status(Label label, std::string_view text) override;
  void gauge(Gauge gauge, int64_t min, int64_t max, int64_t pos) override;
  void list(Memo memo, ListChange change, std::string_view line) override;
  void enable(Control, bool) override {}
  void pump() override {}
  Answer ask(const Message& message) override;

  // Clears the progress bar line, if one is shown.
  void finishProgress();

private:
  void drawProgress(bool force);

  std::ostream& out_;
  std::ostream& err_;
  bool progressBar_;
  bool barShown_ = false;
  std::string step_; // Label7
  int64_t min_ = 0, max_ = 0, pos_ = 0;
  std::chrono::steady_clock::time_point lastDraw_{};
};

} // namespace fv::cli
