#pragma once
// A thread that runs one piece of work (QThread::create would bring in std::async's
// machinery, and with it a dependency on the dynamic loader's thread-local storage).
#include <QThread>
#include <functional>
#include <utility>

namespace fv::gui {

class WorkerThread : public QThread {
public:
  explicit WorkerThread(std::function<void()> work) : work_(std::move(work)) {}

protected:
  void run() override { work_(); }

private:
  std::function<void()> work_;
};

} // namespace fv::gui
