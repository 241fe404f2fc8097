#include "platform/report/RawJob.h"

#include "platform/report/Document.h"
#include "platform/text/Cp1252.h"

#include <cups/cups.h>

namespace fv::report {

std::string pagePrinterQueue(const std::string& configured) {
  if (!configured.empty()) return configured;
  cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, nullptr, nullptr);
  if (!dest) return {};
  std::string name = dest->name;
  cupsFreeDests(1, dest);
  return name;
}

namespace {

void submitJob(const std::string& queue, const std::string& title, std::string_view bytes,
               const char* format) {
  if (queue.empty())
    throw ReportError(cp1252("Nenhuma impressora: configure [printing] page_printer ou uma "
                             "impressora padrão no CUPS."));
  auto fail = [&]() {
    return ReportError(cp1252("Falha ao imprimir na impressora ") + queue + ": " +
                       cupsLastErrorString());
  };
  const int job = cupsCreateJob(CUPS_HTTP_DEFAULT, queue.c_str(), title.c_str(), 0, nullptr);
  if (job == 0) throw fail();
  if (cupsStartDocument(CUPS_HTTP_DEFAULT, queue.c_str(), job, title.c_str(), format, 1) !=
          HTTP_STATUS_CONTINUE ||
      cupsWriteRequestData(CUPS_HTTP_DEFAULT, bytes.data(), bytes.size()) != HTTP_STATUS_CONTINUE ||
      cupsFinishDocument(CUPS_HTTP_DEFAULT, queue.c_str()) != IPP_STATUS_OK) {
    ReportError error = fail();
    cupsCancelJob2(CUPS_HTTP_DEFAULT, queue.c_str(), job, 0);
    throw error;
  }
}

} // namespace

void submitRawJob(const std::string& queue, const std::string& title, std::string_view bytes) {
  submitJob(queue, title, bytes, CUPS_FORMAT_RAW);
}

void submitPdfJob(const std::string& queue, const std::string& title, std::string_view bytes) {
  submitJob(queue, title, bytes, CUPS_FORMAT_PDF);
}

} // namespace fv::report
