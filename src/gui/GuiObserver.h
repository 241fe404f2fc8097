#pragma once
// The window's face of a run: what a run reports, shown in the main window's labels,
// gauges and memos; its start and end switch the run buttons and timers; message boxes.
// It works on the window's thread: a run on the worker thread reaches it through a
// QueuedObserver.
#include "app/RunObserver.h"

class QAbstractButton;
class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QWidget;

namespace fv::gui {

class RunTimer;

class GuiObserver : public RunObserver {
public:
  // The main window's controls a run reaches.
  struct Widgets {
    QLabel* Label7 = nullptr;  // export: the row just written
    QLabel* Label10 = nullptr; // send folder
    QLabel* Label11 = nullptr; // import folder
    QLabel* Label15 = nullptr; // import notice
    QLabel* Label16 = nullptr; // export headline
    QLabel* Label17 = nullptr; // import headline
    QLabel* Label18 = nullptr; // current file
    QLabel* Label19 = nullptr; // line number
    QLabel* Label50 = nullptr; // line of total
    QProgressBar* Gauge1 = nullptr;
    QProgressBar* Gauge2 = nullptr;
    QPlainTextEdit* Memo1 = nullptr;    // the log
    QPlainTextEdit* Memo3 = nullptr;    // orders of the import run
    QPlainTextEdit* Memo4 = nullptr;    // processed files
    QPlainTextEdit* memLista = nullptr; // pending files
    QAbstractButton* btnExportacao = nullptr;
    QAbstractButton* btnImportacao = nullptr;
    RunTimer* TimerExportacao = nullptr;
    RunTimer* TimerImportacao = nullptr;
    RunTimer* Timer1 = nullptr;
    QLabel* lblUltimoErro = nullptr; // the last import's failure
  };

  explicit GuiObserver(QWidget* window) : window_(window) {}
  void bind(const Widgets& widgets) { w_ = widgets; }

  void headline(Run run, std::string_view text) override;
  void detail(Run run, Detail detail, std::string_view text) override;
  void progress(Run run, int64_t position, int64_t maximum) override;
  void log(const LogEntry& entry) override;
  void files(FileList list, ListChange change, std::string_view line) override;
  void running(Run run, bool on) override;
  Answer ask(const Message& message) override;

  // Lines kept in the log Memo1 of a program that runs for months.
  static constexpr int kMemo1MaxLines = 20000;

private:
  QWidget* window_;
  Widgets w_;
};

// A gauge's range and position on a progress bar (an empty range shows an empty bar,
// not Qt's busy animation).
void setGauge(QProgressBar* bar, int64_t min, int64_t max, int64_t pos);

} // namespace fv::gui
