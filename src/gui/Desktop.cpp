#include "gui/Desktop.h"

#include "app/StartUp.h"
#include "gui/InstanceServer.h"
#include "gui/MessageBoxes.h"
#include "gui/Portuguese.h"
#include "gui/ProgramFont.h"
#include "gui/TfrmForcaVendas.h"
#include "platform/system/SingleInstance.h"
#include "platform/text/Cp1252.h"

#include <QApplication>
#include <QSystemTrayIcon>
#include <iostream>

namespace fv::gui {

int runDesktop(int argc, char** argv, bool tray) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("forcavendas"));
  usePortuguese(app);
  QApplication::setFont(programFont());
  // The window hides into the tray; closing a message box must not end the program.
  QApplication::setQuitOnLastWindowClosed(false);
  // For scripts and tests: message boxes go to stderr and are answered OK (a question: No).
  if (qEnvironmentVariableIntValue("FORCAVENDAS_NO_DIALOGS") == 1) testing::setTestMode(true, true);

  sys::SingleInstance instance;
  if (!instance.acquire()) {
    askRunningInstanceToShow();
    showMessage(nullptr, otherInstanceMessage());
    return 3;
  }

  AppContext loaded;
  try {
    loadSettings(loaded);
    std::cerr << "forcavendas: " << toUtf8(loaded.settings.inUse()) << '\n';
    for (const std::string& w : loaded.settings.warnings)
      std::cerr << "forcavendas: " << toUtf8(w) << '\n';
  } catch (const std::exception& e) {
    showError(nullptr, e.what());
    return 1;
  }

  TfrmForcaVendas window(std::move(loaded.settings));
  InstanceServer server;
  QObject::connect(&server, &InstanceServer::showRequested, &window, &TfrmForcaVendas::restaurar);
  server.listen();
  QObject::connect(&window, &TfrmForcaVendas::encerrado, &app, &QApplication::quit);
  if (!window.FormCreate()) return 1;
  if (!tray) {
    window.show();
  } else if (QSystemTrayIcon::isSystemTrayAvailable()) {
    // Never shown yet: what showing reads comes now, as the first tick needs it.
    if (window.context().conexao.connected()) LerBloqueioForcaVendas(window.context());
  } else {
    window.showMinimized();
  }
  return app.exec();
}

} // namespace fv::gui
