// Chooses the face: the command line when there are arguments, else the desktop.
#include "cli/CommandLine.h"
#include "platform/text/Cp1252.h"
#ifdef FV_DESKTOP
#include "gui/CommandLinePdf.h"
#include "gui/Desktop.h"

#include <QString>
#include <QtGlobal>
#endif

#include <cstdlib>
#include <iostream>

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  fv::cli::Command command;
  try {
    command = fv::cli::parseCommandLine(args);
  } catch (const fv::cli::UsageError& e) {
    fv::cli::printUsageError(std::cerr, e);
    return fv::cli::kUsage;
  }
  if (command.kind == fv::cli::Command::Desktop) {
#ifdef FV_DESKTOP
    // Without a display Qt aborts with a plugin message; say what to use instead.
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    if (!(display && *display) && !(wayland && *wayland) && !(platform && *platform)) {
      std::cerr << "forcavendas: não há tela para a janela (DISPLAY não está definido); use "
                   "'forcavendas daemon' para os temporizadores sem janela, ou um comando:\n\n";
      fv::cli::printUsage(std::cerr);
      return fv::cli::kFailure;
    }
    return fv::gui::runDesktop(argc, argv, command.tray);
#else
    std::cerr << "forcavendas: esta versão não tem a janela (compilada sem Qt)\n\n";
    fv::cli::printUsage(std::cerr);
    return fv::cli::kUsage;
#endif
  }
#ifdef FV_DESKTOP
  // Drawing a PDF starts Qt, whose notices (no XDG_RUNTIME_DIR under cron or a timer, font
  // fallbacks) are no business of a command's stderr; its critical errors still are.
  qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (type == QtCriticalMsg || type == QtFatalMsg)
      std::cerr << "forcavendas: Qt: " << text.toStdString() << '\n';
  });
  return fv::cli::runCommand(command, std::cout, std::cerr, fv::gui::commandLinePdf);
#else
  return fv::cli::runCommand(command, std::cout, std::cerr);
#endif
}
