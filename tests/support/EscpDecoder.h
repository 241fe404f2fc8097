#pragma once
// Reads the ESC/P bytes of a text-mode document back as a dot-matrix printer places
// them: each run of text with its page, row, left edge and character width (1/240 inch,
// as report/Geometry.h counts), from ESC @, ESC C n, ESC $ nL nH (1/60 inch), ESC P / ESC M
// (10 / 12 cpi), SI / DC2 (condensed on / off), ESC E / ESC F, ESC 4 / ESC 5, CR, LF, FF.
#include <string>
#include <string_view>
#include <vector>

namespace fvtest {

struct PrintedRun {
  int page = 1;
  int row = 1;
  int left = 0;      // 1/240 inch from the left margin
  int charWidth = 0; // 1/240 inch
  bool bold = false;
  std::string text; // the bytes printed
  int right() const { return left + charWidth * static_cast<int>(text.size()); }
};

// A command the decoder does not know is a test failure.
std::vector<PrintedRun> decodeEscp(std::string_view bytes);

// The runs whose text contains part.
std::vector<PrintedRun> runsWith(const std::vector<PrintedRun>& runs, std::string_view part);

} // namespace fvtest
