#pragma once
// The window's face of a run: labels, gauges and lists of the main window, the enabled
// state of its buttons and timers, message boxes, and the event loop between records.
#include "app/RunObserver.h"

#include <QElapsedTimer>
#include <map>

class QAbstractButton;
class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QWidget;

namespace fv::gui {

class RunTimer;

class GuiObserver : public RunObserver {
public:
  explicit GuiObserver(QWidget* window) : window_(window) {}

  void bindLabel(Label label, QLabel* widget) { labels_[label] = widget; }
  void bindGauge(Gauge gauge, QProgressBar* widget) { gauges_[gauge] = widget; }
  void bindMemo(Memo memo, QPlainTextEdit* widget) { memos_[memo] = widget; }
  void bindButton(Control control, QAbstractButton* button) { buttons_[control] = button; }
  void bindTimer(Control control, RunTimer* timer) { timers_[control] = timer; }

  void status(Label label, std::string_view text) override;
  void gauge(Gauge gauge, int64_t min, int64_t max, int64_t pos) override;
  void list(Memo memo, ListChange change, std::string_view line) override;
  void enable(Control control, bool enabled) override;
  // Processes pending events at most about 20 times a second, so a long run spends its
  // time on records, not on repainting.
  void pump() override;
  Answer ask(const Message& message) override;

  // Lines kept in the log Memo1 of a program that runs for months.
  static constexpr int kMemo1MaxLines = 20000;

private:
  QWidget* window_;
  std::map<Label, QLabel*> labels_;
  std::map<Gauge, QProgressBar*> gauges_;
  std::map<Memo, QPlainTextEdit*> memos_;
  std::map<Control, QAbstractButton*> buttons_;
  std::map<Control, RunTimer*> timers_;
  QElapsedTimer sincePump_;
};

// A gauge's range and position on a progress bar (an empty range shows an empty bar,
// not Qt's busy animation).
void setGauge(QProgressBar* bar, int64_t min, int64_t max, int64_t pos);

} // namespace fv::gui
