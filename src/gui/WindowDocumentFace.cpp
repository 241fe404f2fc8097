#include "gui/WindowDocumentFace.h"

#include "gui/ReportPainter.h"
#include "gui/ReportPreview.h"

#include <QApplication>

namespace fv::gui {

void WindowDocumentFace::preview(const report::Document& document,
                                 const printing::PagePrinter& printer) {
  ReportPreview dialog(document, printer, parent_);
  dialog.exec();
}

std::string WindowDocumentFace::pdf(const report::Document& document) {
  return reportPdfBytes(document);
}

void WindowDocumentFace::beep() {
  QApplication::beep();
}

} // namespace fv::gui
