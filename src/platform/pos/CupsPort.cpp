#include "platform/cups/CupsQueue.h"
#include "platform/pos/Port.h"
#include "platform/pos/PosError.h"

#include <cups/cups.h>

namespace fv::pos {

namespace {

// A raw job to a CUPS queue: the queue must exist when the port opens; the bytes of one
// job are gathered and submitted as one document of format raw when the job ends.
class CupsPort : public WholeJobPort {
public:
  CupsPort(const std::string& queue, const std::string& title) : queue_(queue), title_(title) {
    try {
      cups::requireQueue(queue_);
    } catch (const cups::CupsError& e) {
      throw PosError(e.what());
    }
  }

private:
  void deliver(const std::string& job) override {
    try {
      cups::submitJob(queue_, title_, job, CUPS_FORMAT_RAW);
    } catch (const cups::CupsError& e) {
      throw PosError(e.what());
    }
  }

  std::string queue_;
  std::string title_;
};

} // namespace

std::unique_ptr<Port> openCupsPort(const std::string& queue, const std::string& title) {
  return std::make_unique<CupsPort>(queue, title);
}

} // namespace fv::pos
