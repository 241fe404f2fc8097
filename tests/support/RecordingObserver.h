#pragma once
// A run observer for tests: records what a run reports and answers message boxes from a
// queue (OK, or No for questions, when the queue is empty).
#include "app/RunObserver.h"

#include <deque>
#include <map>
#include <string>
#include <vector>

namespace fvtest {

class RecordingObserver : public fv::RunObserver {
public:
  void headline(fv::Run run, std::string_view text) override {
    headlines[run] = std::string(text);
    headlineLog.emplace_back(run, std::string(text));
  }
  void detail(fv::Run, fv::Detail d, std::string_view text) override {
    details[d] = std::string(text);
    detailLog.emplace_back(d, std::string(text));
  }
  void progress(fv::Run run, int64_t position, int64_t maximum) override {
    progresses[run] = {position, maximum};
    progressLog.push_back({position, maximum});
    ++progressUpdates;
  }
  void log(const fv::LogEntry& entry) override { logEntries.push_back(entry); }
  void files(fv::FileList list, fv::ListChange change, std::string_view line) override {
    if (change == fv::ListChange::Clear)
      lists[list].clear();
    else
      lists[list].emplace_back(line);
  }
  void running(fv::Run run, bool on) override { runs.emplace_back(run, on); }
  fv::Answer ask(const fv::Message& message) override {
    messages.push_back(message);
    if (!answers.empty()) {
      fv::Answer a = answers.front();
      answers.pop_front();
      return a;
    }
    return message.buttons == fv::MessageButtons::YesNo ? fv::Answer::No : fv::Answer::Ok;
  }

  // The log as the window's memo shows it.
  std::vector<std::string> memo1() const {
    std::vector<std::string> out;
    for (const auto& e : logEntries)
      out.push_back(fv::FormatDateTime("dd/mm/yyyy hh:nn:ss", e.time) + " - " + e.text);
    return out;
  }
  std::vector<std::string> headlinesOf(fv::Run run) const {
    std::vector<std::string> out;
    for (const auto& [r, t] : headlineLog)
      if (r == run) out.push_back(t);
    return out;
  }
  std::vector<std::string> detailsOf(fv::Detail d) const {
    std::vector<std::string> out;
    for (const auto& [k, t] : detailLog)
      if (k == d) out.push_back(t);
    return out;
  }
  // Whether the run said it started and has not said it ended.
  bool isRunning(fv::Run run) const {
    for (auto it = runs.rbegin(); it != runs.rend(); ++it)
      if (it->first == run) return it->second;
    return false;
  }

  struct Progress {
    int64_t pos = 0, max = 0;
  };
  std::map<fv::Run, std::string> headlines;
  std::vector<std::pair<fv::Run, std::string>> headlineLog;
  std::map<fv::Detail, std::string> details;
  std::vector<std::pair<fv::Detail, std::string>> detailLog;
  std::map<fv::Run, Progress> progresses;
  std::vector<Progress> progressLog; // every update, of any run
  std::vector<fv::LogEntry> logEntries;
  std::map<fv::FileList, std::vector<std::string>> lists;
  std::vector<std::pair<fv::Run, bool>> runs;
  std::vector<fv::Message> messages;
  std::deque<fv::Answer> answers;
  long progressUpdates = 0;
};

} // namespace fvtest
