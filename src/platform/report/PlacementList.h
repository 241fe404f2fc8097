#pragma once
// The placement list: a closed document as text, one placement a line, in the order the
// program placed them: page, row, column, alignment, style and text, tab-separated,
// Windows-1252, CR LF. Tests and debugging read documents in this form.
#include "platform/report/Document.h"

#include <string>

namespace fv::report {

std::string placementList(const Document& document);

} // namespace fv::report
