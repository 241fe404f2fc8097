#pragma once
// A run observer for tests: records what a run shows and answers message boxes from a
// queue (OK, or No for questions, when the queue is empty).
#include "app/RunObserver.h"

#include <deque>
#include <map>
#include <string>
#include <vector>

namespace fvtest {

class RecordingObserver : public fv::RunObserver {
public:
  void status(fv::Label label, std::string_view text) override {
    labels[label] = std::string(text);
    statusLog.emplace_back(label, std::string(text));
  }
  void gauge(fv::Gauge g, int64_t min, int64_t max, int64_t pos) override {
    gauges[g] = {min, max, pos};
    ++gaugeUpdates;
  }
  void list(fv::Memo memo, fv::ListChange change, std::string_view line) override {
    if (change == fv::ListChange::Clear)
      lists[memo].clear();
    else
      lists[memo].emplace_back(line);
  }
  void enable(fv::Control control, bool on) override { enabled[control] = on; }
  void pump() override { ++pumps; }
  fv::Answer ask(const fv::Message& message) override {
    messages.push_back(message);
    if (!answers.empty()) {
      fv::Answer a = answers.front();
      answers.pop_front();
      return a;
    }
    return message.buttons == fv::MessageButtons::YesNo ? fv::Answer::No : fv::Answer::Ok;
  }

  struct GaugeState {
    int64_t min = 0, max = 0, pos = 0;
  };
  std::map<fv::Label, std::string> labels;
  std::vector<std::pair<fv::Label, std::string>> statusLog;
  std::map<fv::Gauge, GaugeState> gauges;
  std::map<fv::Memo, std::vector<std::string>> lists;
  std::map<fv::Control, bool> enabled;
  std::vector<fv::Message> messages;
  std::deque<fv::Answer> answers;
  long pumps = 0;
  long gaugeUpdates = 0;
};

} // namespace fvtest
