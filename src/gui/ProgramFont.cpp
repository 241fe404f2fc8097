#include "gui/ProgramFont.h"

#include <QFontDatabase>

namespace fv::gui {

namespace {

void loadTahoma() {
  if (QFontDatabase::hasFamily(QStringLiteral("Tahoma"))) return;
  for (const char* file :
       {"/usr/share/wine/fonts/tahoma.ttf", "/usr/share/wine/fonts/tahomabd.ttf"})
    QFontDatabase::addApplicationFont(QLatin1String(file));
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
