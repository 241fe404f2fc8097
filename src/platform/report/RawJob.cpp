#include "platform/report/RawJob.h"

#include "platform/cups/CupsQueue.h"
#include "platform/report/Document.h"
#include "platform/text/Cp1252.h"

#include <cups/cups.h>

namespace fv::report {

std::string pagePrinterQueue(const std::string& configured) {
  if (!configured.empty()) return configured;
  return cups::defaultQueue();
}

namespace {

void submitJob(const std::string& queue, const std::string& title, std::string_view bytes,
               const char* format) {
  if (queue.empty()) {
    if (!cups::serverAnswers()) throw ReportError(cups::serverDownText());
    throw ReportError(cp1252("Nenhuma impressora: configure [printing] page_printer ou uma "
                             "impressora padrão no CUPS."));
  }
  try {
    cups::submitJob(queue, title, bytes, format);
  } catch (const cups::CupsError& e) {
    throw ReportError(e.what());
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
