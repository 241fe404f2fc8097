#pragma once
// A desktop at work for the GUI tests: a temporary drive C and program folder, a fresh
// ERP database on the private server, the host and database files, the main window.
#include "app/Clock.h"
#include "app/Settings.h"
#include "gui/MessageBoxes.h"
#include "gui/TfrmForcaVendas.h"
#include "support/OrderFileRecord.h"
#include "support/TempDir.h"
#include "support/TestDatabase.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <optional>

namespace fvgui {

namespace fs = std::filesystem;

// The day the tests live on: the search starts five days before.
inline constexpr fv::DateTime kHoje{2026, 3, 10, 9, 30, 0, 0};

class Desk {
public:
  // `hostFile`: write prog/sys.txt naming the server as "localhost" (reached through the
  // server's socket, so the status bar shows it in capitals).
  // `server`: another server than the shared one (a test's own, see PrivateServer).
  explicit Desk(bool hostFile = true, std::optional<fv::db::ConnectionParams> server = {});
  ~Desk();

  fs::path driveC() const { return tmp.path() / "drive_c"; }
  fs::path programDir() const { return tmp.path() / "prog"; }
  fs::path enviar() const { return driveC() / "Zelmor/Sincronizador/Arquivos/Enviar"; }
  fs::path buscados() const { return driveC() / "Zelmor/Sincronizador/Arquivos/Buscados"; }
  // The synchroniser's ini with these two minute keys (and other folders, which lose).
  void iniSincronizador(const std::string& exportacao, const std::string& importacao);

  // The window after its creation steps, shown; FormCreate's result in `created`. Its
  // timers are stopped unless asked for, so that no tick runs in the middle of a test.
  fv::gui::TfrmForcaVendas& abrir(bool timers = false);
  fv::gui::TfrmForcaVendas& janela() { return *window; }
  bool created = false;

  // Message boxes asked since the last call, as "Caption|text" in UTF-8.
  std::vector<std::string> mensagens();

  fvtest::TempDir tmp;
  fvtest::TestDatabase db;
  fv::Settings settings;
  std::unique_ptr<fv::gui::TfrmForcaVendas> window;
};

// Runs `act` on the next modal dialog once it is open and active (exec() blocks the
// test meanwhile); any dialog still open after `act` and a grace period is closed, so a
// failing test never hangs.
template <typename D> void onModal(std::function<void(D*)> act) {
  QTimer::singleShot(0, [act] {
    auto* dialog = qobject_cast<D*>(QApplication::activeModalWidget());
    if (!dialog) {
      ADD_FAILURE() << "no modal dialog of the expected type";
      return;
    }
    act(dialog);
    QTimer::singleShot(2000, dialog, [dialog] {
      if (dialog->isVisible()) {
        ADD_FAILURE() << "the dialog stayed open";
        dialog->reject();
      }
    });
  });
}

std::string utf8(const QString& s);

// Waits until the window is the active one, as keys and focus changes need.
bool ativa(QWidget* window);

// A click on a check box's own box (a click beyond its caption does not toggle it).
void clicar(QWidget* checkBox);

} // namespace fvgui

namespace fvgui {
// Company, parameters, sellers, customers and five tablet orders (one outside the first
// search's days) with their audit copies.
void semearPedidos(fvtest::TestDatabase& db);
// Order-file lines from the fields they set.
inline std::string headerLine(const std::vector<fvtest::HeaderField>& fields) {
  return fvtest::record(fields);
}
inline std::string itemLine(const std::vector<fvtest::ItemField>& fields) {
  return fvtest::record(fields);
}
// The texts of one column of a grid, top to bottom.
std::vector<std::string> coluna(QAbstractItemModel* model, int column = 0);
} // namespace fvgui
