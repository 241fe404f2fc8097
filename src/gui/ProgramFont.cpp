#include "gui/ProgramFont.h"

#include <QFontDatabase>

namespace fv::gui {

namespace {

void loadTahoma() {
  if (QFontDatabase::hasFamily(QStringLiteral("Tahoma"))) return;
  // Only the regular face: the package's bold face has the bold widths but strokes hardly
  // heavier than the regular's, so bold labels read as regular; Qt's emboldened regular
  // face reads bold.
  QFontDatabase::addApplicationFont(QStringLiteral("/usr/share/wine/fonts/tahoma.ttf"));
}

} // namespace

QFont programFont() {
  static const bool loaded = (loadTahoma(), true);
  (void)loaded;
  QFont font(QStringLiteral("Tahoma"));
  font.setPointSize(8);
  return font;
}

} // namespace fv::gui
