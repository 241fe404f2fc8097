#include "gui/RunTimer.h"

#include <limits>

namespace fv::gui {

RunTimer::RunTimer(QObject* parent, const char* name, int64_t intervalMs)
    : QObject(parent), interval_(intervalMs) {
  setObjectName(QString::fromLatin1(name));
  timer_.setTimerType(Qt::CoarseTimer);
  connect(&timer_, &QTimer::timeout, this, &RunTimer::tick);
  apply(true);
}

void RunTimer::setEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  apply(true);
}

void RunTimer::setInterval(int64_t intervalMs) {
  if (intervalMs == interval_) return;
  interval_ = intervalMs;
  apply(true);
}

void RunTimer::apply(bool restart) {
  if (!enabled_ || interval_ <= 0) {
    timer_.stop();
    return;
  }
  // QTimer takes an int; longer periods than about 24 days are clamped to the longest.
  int ms = interval_ > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max()
                                                       : static_cast<int>(interval_);
  if (restart || !timer_.isActive()) timer_.start(ms);
}

} // namespace fv::gui
