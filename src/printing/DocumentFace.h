#pragma once
// What a face does with a laid-out page document that the core cannot: draw it (graphic
// mode needs Qt), show it in a preview, sound the beep after a slip on request.
#include "platform/report/Document.h"
#include "platform/report/PrinterMode.h"

#include <string>

namespace fv::printing {

// The CUPS queue a document goes to (empty: none known) and the mode it is printed in.
struct PagePrinter {
  std::string queue;
  report::PrinterMode mode = report::PrinterMode::EpsonText;
};

class DocumentFace {
public:
  virtual ~DocumentFace() = default;
  // Shows a closed document; the user prints it from there, on printer or another.
  virtual void preview(const report::Document& document, const PagePrinter& printer) = 0;
  // The document's pages as a PDF. Throws when this face cannot draw.
  virtual std::string pdf(const report::Document& document) = 0;
  virtual void beep() = 0;
  // Prints a closed document on printer (PagePrinter.h: a raw or a PDF job to CUPS).
  virtual void print(const report::Document& document, const PagePrinter& printer);
};

} // namespace fv::printing
