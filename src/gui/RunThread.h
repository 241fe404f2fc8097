#pragma once
// The window's runs (export, import, a print on request) on a worker thread of their own,
// one at a time, on a context of their own: their own database connection, the state the
// import shares with printing, and a stop flag read between records. What a run reports
// reaches the window's observer through a QueuedObserver; what it leaves for the window
// (its error, the boxes it asked for, a document to preview) waits in its RunOutcome
// until it has ended. The window's thread never waits for a run.
#include "app/AppContext.h"
#include "gui/QueuedObserver.h"
#include "platform/report/Document.h"
#include "printing/DocumentFace.h"

#include <QObject>
#include <atomic>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class QThread;

namespace fv::gui {

// What an ended run leaves for the window.
struct RunOutcome {
  std::optional<std::string> error;        // the run failed with this text (Windows-1252)
  bool interrupted = false;                // ... because a stop was asked
  bool connectionLost = false;             // ... and its connection is gone
  bool databaseAway = false;               // the connection check found no database: nothing ran
  bool refreshOrders = false;              // the import reached the refresh of the order list
  std::vector<Message> messages;           // the boxes it asked for, oldest first
  std::optional<report::Document> preview; // a document to show in the preview
  printing::PagePrinter previewPrinter;
  bool beep = false; // a slip printed on request
};

class RunThread : public QObject {
  Q_OBJECT
public:
  // The run's work, on the worker thread: its context, a face that keeps documents to
  // preview for the window, and its outcome.
  using Job = std::function<void(AppContext&, printing::DocumentFace&, RunOutcome&)>;

  // `windowObserver`: the window's own observer, on this object's thread.
  RunThread(RunObserver& windowObserver, QObject* parent = nullptr);
  ~RunThread() override; // a run still working is stopped and waited for

  // The runs' context. The window's thread may touch it only while no run works.
  AppContext& context() { return ctx_; }
  bool busy() const { return thread_ != nullptr; }

  // Starts job (no run may be working): the connection is checked first (made again when
  // lost), and `firstConnection` is tried when the context never connected.
  void start(Job job, const db::ConnectionParams& firstConnection);
  // Asks the run in progress to stop after its current record.
  void stop() { stop_ = true; }
  // What the run has reported so far, to the window now.
  void flush() { observer_.flush(); }
  // The outcome of the run that has just ended.
  RunOutcome takeOutcome() { return std::exchange(outcome_, {}); }

signals:
  // A run ended: its reports are all shown and its outcome waits.
  void ended();

private:
  void work(const Job& job, const db::ConnectionParams& firstConnection);
  void finished();

  QueuedObserver observer_;
  AppContext ctx_;
  std::atomic<bool> stop_{false};
  QThread* thread_ = nullptr;
  RunOutcome outcome_;
  bool everConnected_ = false;
};

} // namespace fv::gui
