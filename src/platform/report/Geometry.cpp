#include "platform/report/Geometry.h"

#include <algorithm>

namespace fv::report {

int charWidth(Pitch pitch) {
  switch (pitch) {
  case Pitch::Cpi10:
    return 24;
  case Pitch::Cpi12:
    return 20;
  case Pitch::Cpi17:
    return 14;
  case Pitch::Cpi20:
    return 12;
  }
  return 24;
}

int readableGraphicRows(const PageSetup& setup) {
  constexpr double kPointsPerInch = 72, kMmPerInch = 25.4;
  const double width = kGraphicPrintableMm[0] / kMmPerInch * kUnitsPerInch;
  const double height = kGraphicPrintableMm[1] / kMmPerInch * kUnitsPerInch;
  const double textPoints = charWidth(setup.pitch) * kPointsPerInch / kUnitsPerInch / kAdvancePerEm;
  const double widthScale = width / gridWidth(setup);
  const double scale = std::min(widthScale, kReadablePoints / textPoints);
  return std::max(1, static_cast<int>(height / (kRowHeight * scale)));
}

Extent extentOf(const Placement& placement, const PageSetup& setup) {
  const int column = charWidth(setup.pitch);
  Extent e;
  e.charWidth = charWidth(faceOf(placement.style, setup.pitch).pitch);
  e.length = static_cast<int>(placement.text.size());
  const int width = e.charWidth * e.length;
  switch (placement.align) {
  case Align::Left:
  case Align::Number:
    e.left = (placement.column - 1) * column;
    break;
  case Align::Center:
    e.left = (placement.column - 1) * column + column / 2 - width / 2;
    break;
  case Align::Right:
    e.left = placement.column * column - width;
    break;
  }
  return e;
}

Extent printedExtent(const Placement& placement, const PageSetup& setup) {
  Extent e = extentOf(placement, setup);
  const int width = gridWidth(setup);
  if (e.charWidth * e.length > width) {
    e.left = 0;
    e.length = width / e.charWidth;
  } else if (e.right() > width) {
    e.left = width - e.charWidth * e.length;
  } else if (e.left < 0) {
    e.left = 0;
  }
  return e;
}

std::vector<const Placement*> overlongTexts(const Document& document) {
  std::vector<const Placement*> out;
  const int width = gridWidth(document.setup());
  for (const Placement& p : document.placements())
    if (extentOf(p, document.setup()).charWidth * static_cast<int>(p.text.size()) > width)
      out.push_back(&p);
  return out;
}

int gridWidth(const PageSetup& setup) {
  return setup.columns * charWidth(setup.pitch);
}

int gridHeight(const PageSetup& setup) {
  return setup.rows * kRowHeight;
}

std::vector<const Placement*> pageInOrder(const Document& document, int page) {
  std::vector<const Placement*> out;
  for (const Placement& p : document.placements())
    if (p.page == page) out.push_back(&p);
  const PageSetup& setup = document.setup();
  std::stable_sort(out.begin(), out.end(), [&setup](const Placement* a, const Placement* b) {
    if (a->row != b->row) return a->row < b->row;
    return printedExtent(*a, setup).left < printedExtent(*b, setup).left;
  });
  return out;
}

} // namespace fv::report
