#include "cli/CliDocumentFace.h"

#include "platform/text/Cp1252.h"
#include "printing/PagePrinter.h"

#include <stdexcept>

namespace fv::cli {

void CliDocumentFace::preview(const report::Document& document,
                              const printing::PagePrinter& printer) {
  print(document, printer);
}

std::string CliDocumentFace::pdf(const report::Document& document) {
  if (!pdf_)
    throw std::runtime_error(cp1252("Impressão gráfica indisponível: esta compilação não tem Qt."));
  return pdf_(document);
}

} // namespace fv::cli
