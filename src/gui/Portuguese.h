#pragma once
// The program speaks Brazilian Portuguese whatever the system's language: Qt's own texts
// (calendar, standard buttons, context menus) and its number and date formats.
class QCoreApplication;

namespace fv::gui {

// Sets the default locale to pt_BR and installs Qt's Portuguese translations (package
// qt6-translations-l10n) when they are there. Call once, before the first window.
void usePortuguese(QCoreApplication& app);

} // namespace fv::gui
