// The GUI tests run offscreen unless told otherwise, in one QApplication set up as the
// program's (Portuguese, its font) under an English system locale, with message boxes
// answered by the test seam instead of shown.
#include "gui/MessageBoxes.h"
#include "gui/Portuguese.h"
#include "gui/ProgramFont.h"

#include <QApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // Whatever the machine's language: the program must not depend on it.
  qputenv("LANG", "C.UTF-8");
  qunsetenv("LC_ALL");
  qunsetenv("LC_TIME");
  qunsetenv("LANGUAGE");
  // The windows' runs record themselves for `forcavendas status`: here, not in the home.
  QTemporaryDir state;
  qputenv("XDG_STATE_HOME", state.path().toUtf8());
  QApplication app(argc, argv);
  fv::gui::usePortuguese(app);
  QApplication::setFont(fv::gui::programFont());
  QApplication::setQuitOnLastWindowClosed(false);
  fv::gui::testing::setTestMode(true);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
