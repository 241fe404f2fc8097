#include "gui/QueuedObserver.h"

#include <QTimer>

namespace fv::gui {

namespace {

// Keys of the states: one per run and kind of report.
constexpr int kHeadline = 100;
constexpr int kProgress = 200;

int key(Run run, int what) {
  return static_cast<int>(run) * 1000 + what;
}

} // namespace

QueuedObserver::QueuedObserver(RunObserver& target, QObject* parent)
    : QObject(parent), target_(target) {}

void QueuedObserver::setState(int k, std::function<void(RunObserver&)> apply) {
  std::lock_guard lock(mutex_);
  states_[k] = std::move(apply);
  postLocked();
}

void QueuedObserver::queue(std::function<void(RunObserver&)> apply) {
  std::lock_guard lock(mutex_);
  events_.push_back(std::move(apply));
  postLocked();
}

void QueuedObserver::postLocked() {
  if (posted_) return;
  posted_ = true;
  QMetaObject::invokeMethod(this, &QueuedObserver::deliver, Qt::QueuedConnection);
}

void QueuedObserver::deliver() {
  const qint64 since = sinceFlush_.isValid() ? sinceFlush_.elapsed() : kBatchMs;
  if (since < kBatchMs)
    QTimer::singleShot(static_cast<int>(kBatchMs - since), this, &QueuedObserver::flush);
  else
    flush();
}

void QueuedObserver::flush() {
  std::vector<std::function<void(RunObserver&)>> events;
  std::map<int, std::function<void(RunObserver&)>> states;
  {
    std::lock_guard lock(mutex_);
    events.swap(events_);
    states.swap(states_);
    posted_ = false;
  }
  for (const auto& e : events)
    e(target_);
  for (const auto& [k, s] : states)
    s(target_);
  sinceFlush_.start();
}

std::vector<Message> QueuedObserver::takeMessages() {
  std::lock_guard lock(mutex_);
  return std::exchange(messages_, {});
}

void QueuedObserver::headline(Run run, std::string_view text) {
  setState(key(run, kHeadline),
           [run, t = std::string(text)](RunObserver& o) { o.headline(run, t); });
}

void QueuedObserver::detail(Run run, Detail d, std::string_view text) {
  auto apply = [run, d, t = std::string(text)](RunObserver& o) { o.detail(run, d, t); };
  // The last-error line also speaks to the tray: each one counts.
  if (d == Detail::LastError)
    queue(std::move(apply));
  else
    setState(key(run, static_cast<int>(d)), std::move(apply));
}

void QueuedObserver::progress(Run run, int64_t position, int64_t maximum) {
  setState(key(run, kProgress),
           [run, position, maximum](RunObserver& o) { o.progress(run, position, maximum); });
}

void QueuedObserver::log(const LogEntry& entry) {
  queue([entry](RunObserver& o) { o.log(entry); });
}

void QueuedObserver::files(FileList list, ListChange change, std::string_view line) {
  queue([list, change, l = std::string(line)](RunObserver& o) { o.files(list, change, l); });
}

void QueuedObserver::running(Run run, bool on) {
  queue([run, on](RunObserver& o) { o.running(run, on); });
}

Answer QueuedObserver::ask(const Message& message) {
  {
    std::lock_guard lock(mutex_);
    messages_.push_back(message);
  }
  return SilentObserver().ask(message);
}

} // namespace fv::gui
