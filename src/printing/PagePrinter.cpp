#include "printing/PagePrinter.h"

#include "platform/files/PublishedFile.h"
#include "platform/report/EscpText.h"
#include "platform/report/PlacementList.h"
#include "platform/report/RawJob.h"
#include "platform/text/Cp1252.h"
#include "platform/text/TextRoutines.h"

#include <stdexcept>

namespace fv::printing {

PagePrinter choosePagePrinter(const Settings& settings, report::TextKeywords keywords,
                              report::PrinterMode otherwise) {
  PagePrinter printer;
  printer.queue = report::pagePrinterQueue(settings.pagePrinter);
  printer.mode = report::modeForPrinter(printer.queue, keywords, otherwise);
  return printer;
}

void printDocument(DocumentFace& face, const report::Document& document,
                   const PagePrinter& printer) {
  // CUPS takes job names in UTF-8.
  const std::string title = toUtf8(document.setup().title);
  if (printer.mode == report::PrinterMode::EpsonText)
    report::submitRawJob(printer.queue, title, report::escpText(document));
  else
    report::submitPdfJob(printer.queue, title, face.pdf(document));
}

void DocumentFace::print(const report::Document& document, const PagePrinter& printer) {
  printDocument(*this, document, printer);
}

bool fileOutputFor(const std::filesystem::path& file, FileOutput& output) {
  const std::string ending = UpperCase(file.extension().string());
  if (ending == ".TXT")
    output = FileOutput::PlacementList;
  else if (ending == ".PRN")
    output = FileOutput::PrinterBytes;
  else if (ending == ".PDF")
    output = FileOutput::Pdf;
  else
    return false;
  return true;
}

void writeDocument(DocumentFace& face, const report::Document& document,
                   const std::filesystem::path& file) {
  FileOutput output;
  if (!fileOutputFor(file, output))
    throw std::runtime_error(file.string() +
                             cp1252(": o arquivo de saída termina em .txt, .prn ou .pdf"));
  std::string bytes;
  switch (output) {
  case FileOutput::PlacementList:
    bytes = report::placementList(document);
    break;
  case FileOutput::PrinterBytes:
    bytes = report::escpText(document);
    break;
  case FileOutput::Pdf:
    bytes = face.pdf(document);
    break;
  }
  files::publishFile(file, bytes);
}

} // namespace fv::printing
