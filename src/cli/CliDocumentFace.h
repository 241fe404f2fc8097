#pragma once
// Page documents without a window: never a preview (what would be shown is printed), and
// graphic pages from the renderer the executable gives when it is built with Qt.
#include "cli/CommandLine.h"
#include "printing/DocumentFace.h"

namespace fv::cli {

class CliDocumentFace : public printing::DocumentFace {
public:
  explicit CliDocumentFace(PdfRenderer pdf) : pdf_(std::move(pdf)) {}
  void preview(const report::Document& document, const printing::PagePrinter& printer) override;
  std::string pdf(const report::Document& document) override;
  void beep() override {}

private:
  PdfRenderer pdf_;
};

} // namespace fv::cli
