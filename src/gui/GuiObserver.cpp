#include "gui/GuiObserver.h"

#include "gui/MessageBoxes.h"
#include "gui/QtText.h"
#include "gui/RunTimer.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <algorithm>
#include <limits>

namespace fv::gui {

namespace {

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

namespace {

void setText(QLabel* label, std::string_view text) {
  if (!label) return;
  QString t = fromCp1252(text);
  if (label->text() != t) label->setText(t);
}

void append(QPlainTextEdit* memo, ListChange change, std::string_view line) {
  if (!memo) return;
  if (change == ListChange::Clear)
    memo->clear();
  else
    memo->appendPlainText(fromCp1252(line));
}

void setEnabled(QAbstractButton* button, bool on) {
  if (button) button->setEnabled(on);
}

void setEnabled(RunTimer* timer, bool on) {
  if (timer) timer->setEnabled(on);
}

} // namespace

void GuiObserver::headline(Run run, std::string_view text) {
  setText(run == Run::Export ? w_.Label16 : w_.Label17, text);
}

void GuiObserver::detail(Run, Detail detail, std::string_view text) {
  switch (detail) {
  case Detail::Row:
    return setText(w_.Label7, text);
  case Detail::SendFolder:
    return setText(w_.Label10, text);
  case Detail::ImportFolder:
    return setText(w_.Label11, text);
  case Detail::Notice:
    return setText(w_.Label15, text);
  case Detail::CurrentFile:
    return setText(w_.Label18, text);
  case Detail::LineOfTotal:
    return setText(w_.Label50, text);
  case Detail::LineNumber:
    return setText(w_.Label19, text);
  case Detail::LastError:
    if (!w_.lblUltimoErro) return;
    setText(w_.lblUltimoErro, text);
    w_.lblUltimoErro->setVisible(!text.empty());
    return;
  }
}

void GuiObserver::progress(Run run, int64_t position, int64_t maximum) {
  QProgressBar* bar = run == Run::Export ? w_.Gauge1 : w_.Gauge2;
  if (bar) setGauge(bar, 0, maximum, position);
}

void GuiObserver::log(const LogEntry& entry) {
  append(w_.Memo1, ListChange::Append,
         FormatDateTime("dd/mm/yyyy hh:nn:ss", entry.time) + " - " + entry.text);
}

void GuiObserver::files(FileList list, ListChange change, std::string_view line) {
  switch (list) {
  case FileList::Pending:
    return append(w_.memLista, change, line);
  case FileList::Processed:
    return append(w_.Memo4, change, line);
  case FileList::ImportedOrders:
    return append(w_.Memo3, change, line);
  }
}

void GuiObserver::running(Run run, bool on) {
  if (run == Run::Import) {
    // While an import works its button is off. The timers keep counting (a tick during a
    // run comes right after it): an import must not push the export's schedule back.
    setEnabled(w_.btnImportacao, !on);
    if (on) return;
    // At its end the timers are on (a timer already on keeps its count).
    for (RunTimer* t : {w_.Timer1, w_.TimerImportacao, w_.TimerExportacao})
      setEnabled(t, true);
  } else if (on) {
    return; // an export disables nothing
  }
  setEnabled(w_.btnExportacao, true);
  setEnabled(w_.btnImportacao, true);
}

Answer GuiObserver::ask(const Message& message) {
  return showMessage(window_, message);
}

} // namespace fv::gui
