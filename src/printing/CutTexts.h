#pragma once
// A text wider than the whole line of its document is the one thing an output cuts
// (report/Geometry.h: printedExtent); the log says which.
#include "app/AppContext.h"
#include "platform/report/Document.h"

namespace fv::printing {

// One warning per such text: its page, row and first characters.
void logCutTexts(AppContext& ctx, const report::Document& documento);

} // namespace fv::printing
