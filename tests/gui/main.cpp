// The GUI tests run offscreen unless told otherwise, on one screen of 1024 × 768 (the
// smallest the windows are made for; FV_TEST_SCREEN=WxH another), in one QApplication set
// up as the program's (Portuguese, its font) under an English system locale, with message
// boxes answered by the test seam instead of shown.
#include "gui/MessageBoxes.h"
#include "gui/Portuguese.h"
#include "gui/ProgramFont.h"

#include <QApplication>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The offscreen platform's screen, from a configuration file it reads while the
// application starts.
void offscreenScreen(const QTemporaryDir& dir) {
  QString size = qEnvironmentVariable("FV_TEST_SCREEN", QStringLiteral("1024x768"));
  const auto m = QRegularExpression(QStringLiteral("^(\\d+)x(\\d+)$")).match(size);
  const QString width = m.hasMatch() ? m.captured(1) : QStringLiteral("1024");
  const QString height = m.hasMatch() ? m.captured(2) : QStringLiteral("768");
  const QString path = dir.filePath(QStringLiteral("screen.json"));
  QFile config(path);
  if (!config.open(QIODevice::WriteOnly)) return;
  config.write(QStringLiteral(R"({"windowFrameMargins": false, "screens": [{"name": "tela",
      "x": 0, "y": 0, "width": %1, "height": %2, "logicalDpi": 96, "logicalBaseDpi": 96,
      "dpr": 1}]})")
                   .arg(width, height)
                   .toUtf8());
  config.close();
  qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + path).toUtf8());
}

} // namespace

int main(int argc, char** argv) {
  QTemporaryDir dir;
  // Offscreen unless another platform is asked for (xcb under Xvfb for the screenshots).
  const QString platform = qEnvironmentVariable("QT_QPA_PLATFORM", QStringLiteral("offscreen"));
  if (platform == QLatin1String("offscreen")) offscreenScreen(dir);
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
