#pragma once
// A document face for tests: records what would be previewed and printed, with the
// printer's queue and mode, as placement lists. PDF pages are not drawn here.
#include "platform/report/PlacementList.h"
#include "printing/DocumentFace.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace fvtest {

struct RecordedDocument {
  std::string title; // Windows-1252
  int rows = 0;
  int pages = 0;
  std::string placements;
  fv::printing::PagePrinter printer;
};

class RecordingDocumentFace : public fv::printing::DocumentFace {
public:
  void preview(const fv::report::Document& d, const fv::printing::PagePrinter& p) override {
    previews.push_back(record(d, p));
  }
  std::string pdf(const fv::report::Document&) override {
    throw std::runtime_error("no PDF in this face");
  }
  void beep() override { ++beeps; }
  void print(const fv::report::Document& d, const fv::printing::PagePrinter& p) override {
    printed.push_back(record(d, p));
  }

  std::vector<RecordedDocument> previews, printed;
  int beeps = 0;

private:
  static RecordedDocument record(const fv::report::Document& d,
                                 const fv::printing::PagePrinter& p) {
    return {d.setup().title, d.setup().rows, d.pageCount(), fv::report::placementList(d), p};
  }
};

} // namespace fvtest
