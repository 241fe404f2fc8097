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
#include <QElapsedTimer>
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
  // Waits until the window's run has ended and its end been handled, and so for a run a
  // tick deferred to right after it starts. False when one still works after `ms`.
  bool aguardar(int ms = 30000);

  // Message boxes asked since the last call, as "Caption|text" in UTF-8.
  std::vector<std::string> mensagens();

  fvtest::TempDir tmp;
  fvtest::TestDatabase db;
  fv::Settings settings;
  std::unique_ptr<fv::gui::TfrmForcaVendas> window;
};

// Runs `act` on the next modal dialog of type D once it is open (its exec() blocks the
// code that opened it meanwhile, a run's preview opens when the run has ended); any dialog
// still open after `act` and a grace period is closed, so a failing test never hangs. The
// flag returned turns true once `act` has run.
template <typename D>
std::shared_ptr<bool> onModal(std::function<void(D*)> act, int waitMs = 20000) {
  auto done = std::make_shared<bool>(false);
  auto* poll = new QTimer;
  auto since = std::make_shared<QElapsedTimer>();
  since->start();
  QObject::connect(poll, &QTimer::timeout, [poll, act, done, since, waitMs] {
    auto* dialog = qobject_cast<D*>(QApplication::activeModalWidget());
    if (!dialog) {
      if (since->elapsed() < waitMs) return;
      ADD_FAILURE() << "no modal dialog of the expected type";
    }
    poll->stop();
    poll->deleteLater();
    if (!dialog) return;
    act(dialog);
    *done = true;
    QTimer::singleShot(2000, dialog, [dialog] {
      if (dialog->isVisible()) {
        ADD_FAILURE() << "the dialog stayed open";
        dialog->reject();
      }
    });
  });
  poll->start(10);
  return done;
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
// The rows the sample order files need (fvtest::sampleOrderFile), the audit tables the
// order search reads, a company for the documents, and the print type.
void semearAmostras(fvtest::TestDatabase& db, int tipoImpressao = 0);
// The texts of one column of a grid, top to bottom.
std::vector<std::string> coluna(QAbstractItemModel* model, int column = 0);
} // namespace fvgui
