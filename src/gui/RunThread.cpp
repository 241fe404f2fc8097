#include "gui/RunThread.h"

#include "app/ConnectionCheck.h"
#include "gui/ReportPainter.h"
#include "gui/WorkerThread.h"

namespace fv::gui {

namespace {

// The documents of a run: drawn and printed on the worker thread, kept for the window
// when they are to be previewed.
class OutcomeFace : public printing::DocumentFace {
public:
  explicit OutcomeFace(RunOutcome& outcome) : outcome_(outcome) {}
  void preview(const report::Document& document, const printing::PagePrinter& printer) override {
    outcome_.preview = document;
    outcome_.previewPrinter = printer;
  }
  std::string pdf(const report::Document& document) override { return reportPdfBytes(document); }
  void beep() override { outcome_.beep = true; }

private:
  RunOutcome& outcome_;
};

} // namespace

RunThread::RunThread(RunObserver& windowObserver, QObject* parent)
    : QObject(parent), observer_(windowObserver, this) {
  ctx_.observer = &observer_;
  ctx_.stopRequest = &stop_;
}

RunThread::~RunThread() {
  if (!thread_) return;
  stop_ = true;
  thread_->wait();
  delete thread_;
}

void RunThread::start(Job job, const db::ConnectionParams& firstConnection) {
  if (thread_) return;
  stop_ = false;
  outcome_ = {};
  if (ctx_.conexao.connected()) everConnected_ = true;
  thread_ = new WorkerThread(
      [this, job = std::move(job), firstConnection] { work(job, firstConnection); });
  connect(thread_, &QThread::finished, this, &RunThread::finished);
  thread_->start();
}

void RunThread::work(const Job& job, const db::ConnectionParams& firstConnection) {
  RunOutcome out;
  try {
    if (!everConnected_) {
      everConnected_ = true;
      try {
        ctx_.conexao.connect(firstConnection);
      } catch (const std::exception&) {
        // The check below tries again and says so in the log.
      }
    }
    out.databaseAway = !ensureConnection(ctx_);
    if (!out.databaseAway) {
      OutcomeFace face(out);
      job(ctx_, face, out);
    }
  } catch (const std::exception& e) {
    out.error = e.what();
    out.interrupted = stop_;
    out.connectionLost = !ctx_.conexao.alive();
  }
  outcome_ = std::move(out);
}

void RunThread::finished() {
  thread_->wait();
  delete thread_;
  thread_ = nullptr;
  observer_.flush();
  outcome_.messages = observer_.takeMessages();
  emit ended();
}

} // namespace fv::gui
