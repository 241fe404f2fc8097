#pragma once
// Where a placed text stands on the page, in 1/240 inch: a unit that holds every pitch's
// character width (10, 12, 17 = 120/7 and 20 cpi) and the 1/60 inch of the printers'
// absolute positions exactly.
#include "platform/report/Document.h"

namespace fv::report {

constexpr int kUnitsPerInch = 240;
constexpr int kRowHeight = kUnitsPerInch / 6; // 6 rows an inch

int charWidth(Pitch pitch);

// Graphic pages: A4 inside margins of 10 mm, the grid scaled to fit, drawn in a
// monospaced font whose characters are 0.6 of its size wide (Courier's metrics).
constexpr double kGraphicPrintableMm[2] = {190, 277}; // width, height
constexpr double kGraphicMarginMm = 10;
constexpr double kAdvancePerEm = 0.6;
// The smallest size, in points, at which a graphic page draws the text of its default
// pitch: a continuous page that would be drawn smaller goes on several pages.
constexpr double kReadablePoints = 6.0;

// The most rows a graphic page of this setup may have while its default pitch's text is
// drawn at kReadablePoints or more (when even the width leaves it smaller, the rows that
// keep it as large as the width allows).
int readableGraphicRows(const PageSetup& setup);

// The text's left edge and its characters' width. Columns count in the default pitch;
// a centred text has its middle on the middle of its column, a right-aligned text ends
// at the right edge of its column. The left edge may be negative or the text may reach
// past the last column: see printedExtent.
struct Extent {
  int left = 0;
  int charWidth = 0;
  int length = 0; // characters
  int right() const { return left + charWidth * length; }
};
Extent extentOf(const Placement& placement, const PageSetup& setup);

// Where a text prints, in every output: where extentOf places it, moved left until it ends
// at the line's right edge (or right until it starts at the left edge) when it would pass
// it, so that no amount or page number loses a character; texts it then overprints stay
// as they are. Only a text wider than the whole line is cut: it starts at the left edge
// and keeps the characters that fit (length below the text's).
Extent printedExtent(const Placement& placement, const PageSetup& setup);

// The texts of a document wider than its line: the only ones printed cut.
std::vector<const Placement*> overlongTexts(const Document& document);

// The page's grid width and height.
int gridWidth(const PageSetup& setup);
int gridHeight(const PageSetup& setup);

// The texts of one page in output order: by row, then by printed left edge, then as placed.
std::vector<const Placement*> pageInOrder(const Document& document, int page);

} // namespace fv::report
