#include "platform/pos/Port.h"
#include "platform/pos/PosError.h"
#include "platform/text/Cp1252.h"

#include <cups/cups.h>

namespace fv::pos {

namespace {

// A raw job to a CUPS queue: the queue must exist when the port opens; the bytes of one
// job are gathered and submitted as one document of format raw when the job ends.
class CupsPort : public Port {
public:
  CupsPort(const std::string& queue, const std::string& title) : queue_(queue), title_(title) {
    cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, queue_.c_str(), nullptr);
    if (!dest)
      throw PosError(cp1252("Não foi possível abrir a porta RAW:") + queue_ + ": " +
                     cupsLastErrorString());
    cupsFreeDests(1, dest);
  }

  void write(std::string_view bytes) override { pending_.append(bytes); }

  void finish() override {
    if (pending_.empty()) return;
    int job = cupsCreateJob(CUPS_HTTP_DEFAULT, queue_.c_str(), title_.c_str(), 0, nullptr);
    if (job == 0) fail();
    if (cupsStartDocument(CUPS_HTTP_DEFAULT, queue_.c_str(), job, title_.c_str(), CUPS_FORMAT_RAW,
                          1) != HTTP_STATUS_CONTINUE ||
        cupsWriteRequestData(CUPS_HTTP_DEFAULT, pending_.data(), pending_.size()) !=
            HTTP_STATUS_CONTINUE ||
        cupsFinishDocument(CUPS_HTTP_DEFAULT, queue_.c_str()) != IPP_STATUS_OK) {
      cupsCancelJob2(CUPS_HTTP_DEFAULT, queue_.c_str(), job, 0);
      fail();
    }
    pending_.clear();
  }

private:
  [[noreturn]] void fail() {
    pending_.clear();
    throw PosError(cp1252("Falha ao imprimir na porta RAW:") + queue_ + ": " +
                   cupsLastErrorString());
  }

  std::string queue_;
  std::string title_;
  std::string pending_;
};

} // namespace

std::unique_ptr<Port> openCupsPort(const std::string& queue, const std::string& title) {
  return std::make_unique<CupsPort>(queue, title);
}

} // namespace fv::pos
