#pragma once
// The face of a run that works on the window's worker thread. What the run reports is kept
// and handed to the window's own observer on the window's thread, in batches at most about
// 25 times a second: the latest headline, detail and progress replace the ones the window
// has not shown yet; log entries, list changes, the start and end of the run and the
// last-error line arrive each and in order. A box the run asks for never waits for a
// person: it is answered as the command line answers it (OK; a question: No) and kept for
// the window, which logs and shows it once the run has ended.
#include "app/RunObserver.h"

#include <QElapsedTimer>
#include <QObject>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace fv::gui {

class QueuedObserver : public QObject, public RunObserver {
  Q_OBJECT
public:
  // `target` lives on this object's thread (the window's).
  explicit QueuedObserver(RunObserver& target, QObject* parent = nullptr);

  // From the worker thread.
  void headline(Run run, std::string_view text) override;
  void detail(Run run, Detail detail, std::string_view text) override;
  void progress(Run run, int64_t position, int64_t maximum) override;
  void log(const LogEntry& entry) override;
  void files(FileList list, ListChange change, std::string_view line) override;
  void running(Run run, bool on) override;
  Answer ask(const Message& message) override;

  // On the window's thread: what is pending goes to the target now.
  void flush();
  // The boxes asked for since the last call, oldest first.
  std::vector<Message> takeMessages();

  static constexpr int kBatchMs = 40;

private:
  // Both under the lock: a state replaces the one not shown yet, an event queues.
  void setState(int key, std::function<void(RunObserver&)> apply);
  void queue(std::function<void(RunObserver&)> apply);
  void postLocked(); // one delivery on its way at a time
  void deliver();    // the window's thread: flush now, or when the batch time is over

  RunObserver& target_;
  std::mutex mutex_;
  std::vector<std::function<void(RunObserver&)>> events_;
  std::map<int, std::function<void(RunObserver&)>> states_;
  std::vector<Message> messages_;
  bool posted_ = false;
  QElapsedTimer sinceFlush_;
};

} // namespace fv::gui
