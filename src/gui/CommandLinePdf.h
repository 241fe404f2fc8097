#pragma once
// Graphic pages for the command line and the daemon, which run without a window.
#include "platform/report/Document.h"

#include <string>

namespace fv::gui {

// The document as PDF bytes. Starts Qt on its offscreen platform first when no Qt
// application runs (fonts need one).
std::string commandLinePdf(const report::Document& document);

} // namespace fv::gui
