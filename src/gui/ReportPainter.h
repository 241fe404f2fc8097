#pragma once
// Graphic mode: the pages of a closed character-grid document drawn with Qt, each
// character at its own grid position in a Courier-metric monospaced font, scaled to fit;
// every text where text mode prints it (report/Geometry.h: printedExtent).
#include "platform/report/Document.h"

#include <QRectF>
#include <QString>

#include <string>

class QPainter;
class QPrinter;

namespace fv::gui {

// The page's drawn size in 1/240 inch: the grid.
QSizeF reportPageExtent(const report::Document& document);

// Draws one page (1-based) into target, keeping its proportions, top-left aligned.
void paintReportPage(QPainter& painter, const report::Document& document, int page,
                     const QRectF& target);

// Every page on the printer's pages, inside 10 mm margins. Returns false when the
// printer cannot be painted on.
bool printReport(const report::Document& document, QPrinter& printer);

// Writes the document as a PDF (A4, portrait, 10 mm margins), whole or not at all (a
// failure leaves the file as it was). False when it could not be written.
bool writeReportPdf(const report::Document& document, const QString& path);
// The same PDF as bytes. Throws std::runtime_error when the pages cannot be drawn.
std::string reportPdfBytes(const report::Document& document);

} // namespace fv::gui
