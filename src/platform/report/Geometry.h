#pragma once
// Where a placed text stands on the page, in 1/240 inch: a unit that holds every pitch's
// character width (10, 12, 17 = 120/7 and 20 cpi) and the 1/60 inch of the printers'
// absolute positions exactly.
#include "platform/report/Document.h"

namespace fv::report {

constexpr int kUnitsPerInch = 240;
constexpr int kRowHeight = kUnitsPerInch / 6; // 6 rows an inch

int charWidth(Pitch pitch);

// The text's left edge and its characters' width. Columns count in the default pitch;
// a centred text has its middle on the middle of its column, a right-aligned text ends
// at the right edge of its column. The left edge may be negative or the text may reach
// past the last column: the outputs clip or scale.
struct Extent {
  int left = 0;
  int charWidth = 0;
  int length = 0; // characters
  int right() const { return left + charWidth * length; }
};
Extent extentOf(const Placement& placement, const PageSetup& setup);

// The page's grid width and height.
int gridWidth(const PageSetup& setup);
int gridHeight(const PageSetup& setup);

// The texts of one page in output order: by row, then by left edge, then as placed.
std::vector<const Placement*> pageInOrder(const Document& document, int page);

} // namespace fv::report
