#pragma once
// Page documents in the window: the preview dialog, PDF pages drawn with Qt, the beep.
#include "printing/DocumentFace.h"

class QWidget;

namespace fv::gui {

class WindowDocumentFace : public printing::DocumentFace {
public:
  explicit WindowDocumentFace(QWidget* parent) : parent_(parent) {}
  void preview(const report::Document& document, const printing::PagePrinter& printer) override;
  std::string pdf(const report::Document& document) override;
  void beep() override;

private:
  QWidget* parent_;
};

} // namespace fv::gui
