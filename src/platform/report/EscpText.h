#pragma once
// Text mode: a closed document as bytes for an Epson ESC/P dot-matrix printer.
// Initialise, 1/6" line spacing, the page length in lines; each row's texts placed with
// absolute positions (ESC $, 1/60 inch) in the pitch and attributes of their style, kept
// whole inside the line (Geometry.h: printedExtent); a form feed ends each page. A page
// longer than the page-length command allows (127 lines: continuous paper) is fed line by
// line instead. No character table is selected, so letters go without their accents and
// every other character above 127 as its plain form (PlainLetters.h), whatever
// stripAccents says.
#include "platform/report/Document.h"

#include <string>

namespace fv::report {

constexpr int kMaxEscpPageLines = 127;

std::string escpText(const Document& document);

} // namespace fv::report
