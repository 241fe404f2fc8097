#include "gui/Portuguese.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace fv::gui {

void usePortuguese(QCoreApplication& app) {
  const QLocale brasil(QLocale::Portuguese, QLocale::Brazil);
  QLocale::setDefault(brasil);
  auto* translator = new QTranslator(&app);
  if (translator->load(brasil, QStringLiteral("qtbase"), QStringLiteral("_"),
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    QCoreApplication::installTranslator(translator);
  else
    delete translator; // without the translations package: Qt's English, pt_BR formats
}

} // namespace fv::gui
