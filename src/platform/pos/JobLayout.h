#pragma once
// A job as the printer lays it out on paper, for drawing it on screen: lines of text
// runs in bold or double width, each line aligned and wrapped at the columns, bar codes
// and cuts. It follows the same tag rules as the bytes of the job (TagTranslator.h).
#include "platform/pos/PosConfig.h"

#include <string>
#include <vector>

namespace fv::pos {

enum class Align { Left, Center, Right };

struct PrintedRun {
  std::string text; // Windows-1252
  bool bold = false;
  bool wide = false; // each character takes two columns
  bool operator==(const PrintedRun&) const = default;
};

struct PrintedLine {
  enum class Kind { Text, Barcode, FullCut, PartialCut };
  Kind kind = Kind::Text;
  Align align = Align::Left;
  std::vector<PrintedRun> runs; // Text
  std::string barcode;          // Barcode: the Code 39 data
  bool operator==(const PrintedLine&) const = default;
};

std::vector<PrintedLine> layoutJob(const std::vector<std::string>& lines, const PosConfig& config);

} // namespace fv::pos
