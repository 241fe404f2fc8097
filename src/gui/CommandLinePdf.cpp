#include "gui/CommandLinePdf.h"

#include "gui/ReportPainter.h"

#include <QGuiApplication>

namespace fv::gui {

std::string commandLinePdf(const report::Document& document) {
  if (!QCoreApplication::instance()) {
    // Drawing needs no display: whatever display there is, the offscreen platform serves.
    static int argc = 3;
    static char name[] = "forcavendas", option[] = "-platform", platform[] = "offscreen";
    static char* argv[] = {name, option, platform, nullptr};
    // Kept to the end of the process: Qt must not be torn down among static destructors.
    new QGuiApplication(argc, argv);
  }
  return reportPdfBytes(document);
}

} // namespace fv::gui
