#pragma once
// Which output a page printer gets, from keywords in its name.
#include <string_view>

namespace fv::report {

enum class PrinterMode { Graphic, EpsonText };

// Which names count as plain text printers: the quote's component takes "GENERICO", the
// others "GENERIC" and "TEXT".
enum class TextKeywords { Quote, Other };

// The first keyword group found in the upper-cased name decides, graphic keywords first;
// Rima, PCL and 40-column roll printers are driven as Epson text. A name with no
// keyword keeps the given mode.
PrinterMode modeForPrinter(std::string_view name, TextKeywords keywords, PrinterMode otherwise);

} // namespace fv::report
