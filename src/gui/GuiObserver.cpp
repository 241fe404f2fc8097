#include "gui/GuiObserver.h"

#include "gui/MessageBoxes.h"
#include "gui/QtText.h"
#include "gui/RunTimer.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <algorithm>
#include <limits>

namespace fv::gui {

namespace {
constexpr qint64 kPumpPeriodMs = 50;

int clampToInt(int64_t v) {
  return static_cast<int>(
      std::clamp<int64_t>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}
} // namespace

void setGauge(QProgressBar* bar, int64_t min, int64_t max, int64_t pos) {
  if (max <= min) {
    bar->setRange(0, 1);
    bar->setValue(0);
    return;
  }
  bar->setRange(clampToInt(min), clampToInt(max));
  bar->setValue(clampToInt(std::clamp(pos, min, max)));
}

void GuiObserver::status(Label label, std::string_view text) {
  auto it = labels_.find(label);
  if (it == labels_.end()) return;
  QString t = fromCp1252(text);
  if (it->second->text() != t) it->second->setText(t);
}

void GuiObserver::gauge(Gauge gauge, int64_t min, int64_t max, int64_t pos) {
  auto it = gauges_.find(gauge);
  if (it != gauges_.end()) setGauge(it->second, min, max, pos);
}

void GuiObserver::list(Memo memo, ListChange change, std::string_view line) {
  auto it = memos_.find(memo);
  if (it == memos_.end()) return;
  if (change == ListChange::Clear)
    it->second->clear();
  else
    it->second->appendPlainText(fromCp1252(line));
}

void GuiObserver::enable(Control control, bool enabled) {
  if (auto b = buttons_.find(control); b != buttons_.end()) b->second->setEnabled(enabled);
  if (auto t = timers_.find(control); t != timers_.end()) t->second->setEnabled(enabled);
}

void GuiObserver::pump() {
  if (sincePump_.isValid() && sincePump_.elapsed() < kPumpPeriodMs) return;
  QCoreApplication::processEvents();
  sincePump_.start();
}

Answer GuiObserver::ask(const Message& message) {
  return showMessage(window_, message);
}

} // namespace fv::gui
