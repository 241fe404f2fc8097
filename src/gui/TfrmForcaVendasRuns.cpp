// The main window's runs, run timers and tray icon.
#include "app/ConfigFiles.h"
#include "app/ConnectionCheck.h"
#include "app/StartUp.h"
#include "export/ExportRun.h"
#include "gui/ImportTab.h"
#include "gui/MessageBoxes.h"
#include "gui/OrderListTab.h"
#include "gui/QuarantineDialog.h"
#include "gui/RunTimer.h"
#include "gui/TfrmForcaVendas.h"
#include "gui/Widgets.h"
#include "gui/WindowDocumentFace.h"
#include "import/ImportRun.h"
#include "printing/PrintDispatch.h"
#include "workstation/RunRecorder.h"

#include <QAction>
#include <QCheckBox>
#include <QMenu>
#include <QPushButton>
#include <QSystemTrayIcon>
#include <QTimer>

namespace fv::gui {

namespace {

// Marks a run in progress for as long as it works, its error box included.
class RunScope {
public:
  explicit RunScope(bool& running) : running_(running) { running_ = true; }
  ~RunScope() { running_ = false; }
  RunScope(const RunScope&) = delete;
  RunScope& operator=(const RunScope&) = delete;

private:
  bool& running_;
};

} // namespace

void TfrmForcaVendas::btnExportacaoClick() {
  if (running_) return;
  {
    RunScope scope(running_);
    RunRecorder registro(ctx_, Run::Export);
    try {
      exportAwaitsDatabase_ = false; // this run is the one that waited
      if (checkConnection())
        executeExport(ctx_, abaImportacao_->selecaoExportacao());
      else
        exportAwaitsDatabase_ = true;
      registro.finish(exportAwaitsDatabase_ ? RunResult::Failed : RunResult::Succeeded,
                      exportAwaitsDatabase_ ? kDatabaseUnavailable : "");
    } catch (const std::exception& e) {
      registro.finish(RunResult::Failed, e.what());
      showRunFailure(e);
    }
    // The run read the synchroniser's ini: its intervals apply at once.
    aplicarIntervalos();
  }
  runEnded();
}

void TfrmForcaVendas::btnImportacaoClick() {
  if (running_) return;
  {
    RunScope scope(running_);
    ImportOptions opcoes;
    opcoes.somenteAuditoria = abaImportacao_->chkAuditoria->isChecked();
    opcoes.imprimir = abaImportacao_->cbImprimir->isChecked();
    opcoes.verEstoque = verEstoque_;
    // Straight to the printer: the preview a request turned on is not this run's business.
    opcoes.imprimirPedidosImportados = [this, escolhas = printChoices(),
                                        auditoria = opcoes.somenteAuditoria](
                                           AppContext& c, const std::vector<std::string>& pedidos,
                                           const std::string& PedidoNovoNaSessao) {
      WindowDocumentFace face(this);
      printing::ImprimirPedidosImportados(c, face, escolhas, auditoria, pedidos,
                                          PedidoNovoNaSessao);
    };
    opcoes.pesquisarPedidos = [this](AppContext&) { abaLista_->pesquisarOuFalhar(); };
    RunRecorder registro(ctx_, Run::Import);
    try {
      importAwaitsDatabase_ = false;
      ImportOutcome fim = ImportOutcome::Imported;
      if (checkConnection())
        fim = executeImport(ctx_, opcoes, importSession_);
      else
        importAwaitsDatabase_ = true;
      const bool outraEstacao = fim == ImportOutcome::AnotherStation;
      registro.finish(importAwaitsDatabase_ ? RunResult::Failed
                      : outraEstacao        ? RunResult::Skipped
                                            : RunResult::Succeeded,
                      importAwaitsDatabase_ ? kDatabaseUnavailable
                      : outraEstacao        ? kOutraEstacao
                                            : "");
    } catch (const std::exception& e) {
      registro.finish(RunResult::Failed, e.what());
      showRunFailure(e);
    }
  }
  runEnded();
}

void TfrmForcaVendas::mostrarQuarentena() {
  QuarantineDialog dialogo(ctx_, this);
  dialogo.exec();
  if (dialogo.reenviados() > 0 && !running_ && abaImportacao_->btnImportacao->isEnabled())
    btnImportacaoClick();
}

printing::PrintChoices TfrmForcaVendas::printChoices() const {
  return {abaImportacao_->cbImprimir->isChecked(), abaImportacao_->cbTipoImpressora->isChecked()};
}

void TfrmForcaVendas::runEnded() {
  if (closeRequested_) {
    closeRequested_ = false;
    close();
    return;
  }
  // A tick that fell due while the run worked comes now, not a whole interval later.
  if (exportDeferred_)
    QTimer::singleShot(0, this, [this] {
      if (exportDeferred_) tickExportacao();
    });
  if (importDeferred_)
    QTimer::singleShot(0, this, [this] {
      if (importDeferred_) tickImportacao();
    });
}

bool TfrmForcaVendas::checkConnection() {
  bool ok = ensureConnection(ctx_);
  if (ok && !listsLoaded_) {
    // Creation could not connect: the lists and the company come now.
    try {
      conectar();
    } catch (const std::exception& e) {
      ctx_.log(LogLevel::Error, e.what());
      ok = ctx_.conexao.alive();
    }
  }
  showConnectionState();
  if (ok) {
    // A run that found the database away comes right after the one that found it back.
    exportDeferred_ = exportDeferred_ || exportAwaitsDatabase_;
    importDeferred_ = importDeferred_ || importAwaitsDatabase_;
    exportAwaitsDatabase_ = importAwaitsDatabase_ = false;
  }
  return ok;
}

void TfrmForcaVendas::showConnectionState() {
  statusConexao->setText(ctx_.databaseDown ? QStringLiteral("BANCO DE DADOS INDISPONÍVEL")
                                           : QString());
}

void TfrmForcaVendas::showRunFailure(const std::exception& e) {
  if (ctx_.conexao.alive()) return showError(this, e.what());
  ctx_.log(LogLevel::Error, e.what());
  checkConnection();
}

void TfrmForcaVendas::tickExportacao() {
  if (creating_) return; // nothing before the window
  if (running_) {
    exportDeferred_ = true; // never a run inside another
    return;
  }
  exportDeferred_ = false;
  if (abaImportacao_->btnExportacao->isEnabled()) btnExportacaoClick();
  lerConfiguracaoSincronizador();
}

void TfrmForcaVendas::tickImportacao() {
  if (creating_) return;
  if (running_) {
    importDeferred_ = true;
    return;
  }
  importDeferred_ = false;
  if (abaImportacao_->btnImportacao->isEnabled()) btnImportacaoClick();
  lerConfiguracaoSincronizador();
}

void TfrmForcaVendas::lerConfiguracaoSincronizador() {
  {
    RunScope scope(running_); // its error box must not let a tick start a run
    try {
      LerConfiguracaoSincronizador(ctx_.settings.driveC, ctx_.sync);
    } catch (const std::exception& e) {
      showError(this, e.what());
    }
    aplicarIntervalos();
  }
  runEnded(); // a close asked while its error box was open
}

void TfrmForcaVendas::aplicarIntervalos() {
  TimerExportacao->setInterval(ctx_.sync.exportIntervalMs);
  TimerImportacao->setInterval(ctx_.sync.importIntervalMs);
}

void TfrmForcaVendas::buildTray() {
  TrayIcon1 = new QSystemTrayIcon(programIcon(), this);
  TrayIcon1->setObjectName(QStringLiteral("TrayIcon1"));
  TrayIcon1->setToolTip(QStringLiteral("FORÇA DE VENDAS"));
  auto* menu = new QMenu(this);
  menu->setObjectName(QStringLiteral("PopupMenu1"));
  QAction* actRestaurar = menu->addAction(QStringLiteral("Restaurar"));
  menu->addSeparator();
  QAction* actEncerrar = menu->addAction(QStringLiteral("Encerrar Programa"));
  connect(actRestaurar, &QAction::triggered, this, &TfrmForcaVendas::restaurar);
  connect(actEncerrar, &QAction::triggered, this, &TfrmForcaVendas::close);
  TrayIcon1->setContextMenu(menu);
  connect(TrayIcon1, &QSystemTrayIcon::activated, this,
          [this](QSystemTrayIcon::ActivationReason reason) {
            if (reason == QSystemTrayIcon::DoubleClick) restaurar();
          });
  if (QSystemTrayIcon::isSystemTrayAvailable()) TrayIcon1->show();
}

} // namespace fv::gui
