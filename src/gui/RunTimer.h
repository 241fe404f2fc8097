#pragma once
// A window timer with the habits of a Windows timer: switching it on when it is on, or
// giving it the interval it already has, leaves its count alone; a new interval
// restarts the count. An interval that is not positive means "off" (0 configured
// minutes of automatic export compute to a negative interval).
#include <QObject>
#include <QTimer>
#include <cstdint>

namespace fv::gui {

class RunTimer : public QObject {
  Q_OBJECT
public:
  RunTimer(QObject* parent, const char* name, int64_t intervalMs);

  void setEnabled(bool enabled);
  void setInterval(int64_t intervalMs);
  bool enabled() const { return enabled_; }
  int64_t interval() const { return interval_; }
  // Running: enabled and a positive interval.
  bool running() const { return timer_.isActive(); }
  // Milliseconds until the next tick (-1 when not running).
  int remaining() const { return timer_.remainingTime(); }

signals:
  void tick();

private:
  void apply(bool restart);

  QTimer timer_;
  int64_t interval_;
  bool enabled_ = true;
};

} // namespace fv::gui
