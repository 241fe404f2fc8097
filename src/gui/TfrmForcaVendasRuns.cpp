// The main window's runs, run timers and tray icon. A run works on the worker thread
// (RunThread) while the window goes on: its timers tick, its searches answer, a tick that
// falls due meanwhile comes right after the run. A run never shows a box while it works.
#include "app/ConfigFiles.h"
#include "app/ConnectionCheck.h"
#include "app/StartUp.h"
#include "export/ExportRun.h"
#include "gui/ImportTab.h"
#include "gui/MessageBoxes.h"
#include "gui/OrderListTab.h"
#include "gui/Panel4.h"
#include "gui/QtText.h"
#include "gui/QuarantineDialog.h"
#include "gui/RunThread.h"
#include "gui/RunTimer.h"
#include "gui/TfrmForcaVendas.h"
#include "gui/Widgets.h"
#include "gui/WindowDocumentFace.h"
#include "import/ImportRun.h"
#include "platform/text/Cp1252.h"
#include "printing/PrintDispatch.h"
#include "workstation/RunRecorder.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSystemTrayIcon>
#include <QTimer>

namespace fv::gui {

bool TfrmForcaVendas::runInProgress() const {
  return runs_->busy() || endingRun_;
}

void TfrmForcaVendas::btnExportacaoClick() {
  exportar(Origin::Button);
}

void TfrmForcaVendas::btnImportacaoClick() {
  importar(Origin::Button);
}

void TfrmForcaVendas::startRun(
    Kind kind, Origin origin, bool lendPrinter,
    std::function<void(AppContext&, printing::DocumentFace&, RunOutcome&)> job) {
  AppContext& run = runs_->context();
  run.settings = ctx_.settings;
  run.clock = ctx_.clock;
  run.sync = ctx_.sync;
  run.BloquearForcaVendas = ctx_.BloquearForcaVendas;
  run.databaseDown = ctx_.databaseDown;
  if (lendPrinter) {
    // The POS printer goes with the run that may print a slip, and comes back at its end.
    run.posPrinter = std::move(ctx_.posPrinter);
    Panel4_->dispositivoEmUso(true);
  }
  runKind_ = kind;
  runOrigin_ = origin;
  lendingPrinter_ = lendPrinter;
  runs_->start(std::move(job), ctx_.conexao.params());
}

void TfrmForcaVendas::exportar(Origin origin) {
  if (runInProgress()) return;
  exportAwaitsDatabase_ = false; // this run is the one that waited
  startRun(Kind::Export, origin, false,
           [selecao = abaImportacao_->selecaoExportacao()](AppContext& c, printing::DocumentFace&,
                                                           RunOutcome&) {
             // Recorded for `forcavendas status`, whatever the run's end.
             RunRecorder registro(c, Run::Export);
             try {
               executeExport(c, selecao);
               registro.finish(RunResult::Succeeded, "");
             } catch (const std::exception& e) {
               registro.finish(RunResult::Failed, e.what());
               throw;
             }
           });
}

void TfrmForcaVendas::importar(Origin origin) {
  if (runInProgress()) return;
  importAwaitsDatabase_ = false;
  ImportOptions base;
  base.somenteAuditoria = abaImportacao_->chkAuditoria->isChecked();
  base.imprimir = abaImportacao_->cbImprimir->isChecked();
  base.verEstoque = verEstoque_;
  startRun(Kind::Import, origin, base.imprimir,
           // The session lasts between runs; the window leaves it alone while one works.
           [base, escolhas = printChoices(), &sessao = importSession_](
               AppContext& c, printing::DocumentFace& face, RunOutcome& out) {
             ImportOptions opcoes = base;
             // Straight to the printer: a preview on request is not this run's business.
             opcoes.imprimirPedidosImportados =
                 [&face, escolhas, auditoria = base.somenteAuditoria](
                     AppContext& a, const std::vector<std::string>& pedidos,
                     const std::string& PedidoNovoNaSessao) {
                   printing::ImprimirPedidosImportados(a, face, escolhas, auditoria, pedidos,
                                                       PedidoNovoNaSessao);
                 };
             // The order list is the window's: it is searched again once the run has ended.
             opcoes.pesquisarPedidos = [&out](AppContext&) { out.refreshOrders = true; };
             RunRecorder registro(c, Run::Import);
             try {
               const bool outraEstacao =
                   executeImport(c, opcoes, sessao) == ImportOutcome::AnotherStation;
               registro.finish(outraEstacao ? RunResult::Skipped : RunResult::Succeeded,
                               outraEstacao ? kOutraEstacao : "");
             } catch (const std::exception& e) {
               registro.finish(RunResult::Failed, e.what());
               throw;
             }
           });
}

void TfrmForcaVendas::imprimirPedido(const printing::PedidoSolicitado& pedido) {
  if (runInProgress()) {
    printAfterRun_ = pedido;
    return;
  }
  startRun(Kind::Print, Origin::Button, true,
           [pedido, escolhas = printChoices()](AppContext& c, printing::DocumentFace& face,
                                               RunOutcome&) {
             printing::ImprimirPedidoSolicitado(c, pedido, face, escolhas);
           });
}

void TfrmForcaVendas::mostrarQuarentena() {
  QuarantineDialog dialogo(ctx_, this);
  dialogo.exec();
  if (dialogo.reenviados() == 0 || !abaImportacao_->btnImportacao->isEnabled()) return;
  if (runInProgress())
    importDeferred_ = true;
  else
    btnImportacaoClick();
}

printing::PrintChoices TfrmForcaVendas::printChoices() const {
  return {abaImportacao_->cbImprimir->isChecked(), abaImportacao_->cbTipoImpressora->isChecked()};
}

void TfrmForcaVendas::runEnded() {
  endingRun_ = true;
  RunOutcome outcome = runs_->takeOutcome();
  AppContext& run = runs_->context();
  if (lendingPrinter_) {
    ctx_.posPrinter = std::move(run.posPrinter);
    Panel4_->dispositivoEmUso(false);
    lendingPrinter_ = false;
  }
  if (runKind_ == Kind::Export) {
    // The run read the synchroniser's ini: its intervals apply at once, as the ini says
    // now (a tick may have read a newer one meanwhile; a failure to read it was the run's).
    try {
      LerConfiguracaoSincronizador(ctx_.settings.driveC, ctx_.sync);
    } catch (const std::exception&) {
    }
    aplicarIntervalos();
  }
  ctx_.databaseDown = run.databaseDown;
  showConnectionState();

  if (outcome.databaseAway) {
    if (runKind_ == Kind::Export) exportAwaitsDatabase_ = true;
    if (runKind_ == Kind::Import) importAwaitsDatabase_ = true;
    if (runKind_ == Kind::Print) showDatabaseAway(this); // the clerk asked and waits
  } else {
    // A run that found the database away comes right after the one that found it back.
    exportDeferred_ = exportDeferred_ || exportAwaitsDatabase_;
    importDeferred_ = importDeferred_ || importAwaitsDatabase_;
    exportAwaitsDatabase_ = importAwaitsDatabase_ = false;
    if (!listsLoaded_ && conexaoDaJanela()) {
      // Creation could not connect: the lists and the company come now.
      try {
        conectar();
      } catch (const std::exception& e) {
        ctx_.log(LogLevel::Error, e.what());
      }
    }
  }

  for (const Message& m : outcome.messages) {
    ctx_.log(LogLevel::Warning, m.caption + ": " + m.text);
    showRunMessage(this, m);
  }
  if (outcome.error && !outcome.interrupted) showRunFailure(runKind_, runOrigin_, outcome);
  if (!outcome.error && !outcome.databaseAway && failedKind_ == runKind_) {
    failedKind_.reset(); // the kind of run that failed last has done its work now
    statusErro->clear();
    statusErro->setToolTip({});
  }
  if (outcome.refreshOrders) {
    try {
      abaLista_->pesquisarOuFalhar();
    } catch (const std::exception& e) {
      ctx_.log(LogLevel::Error, e.what());
      showRunMessage(
          this, {e.what(), toCp1252(applicationTitle()), MessageIcon::Error, MessageButtons::Ok});
    }
  }
  endingRun_ = false;

  if (closeRequested_) {
    closeRequested_ = false;
    close();
    return;
  }
  emit runFinished();
  if (outcome.beep) QApplication::beep();
  if (printAfterRun_) {
    const printing::PedidoSolicitado pedido = *std::exchange(printAfterRun_, std::nullopt);
    imprimirPedido(pedido);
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
  if (outcome.preview) {
    WindowDocumentFace face(this);
    face.preview(*outcome.preview, outcome.previewPrinter);
  }
}

bool TfrmForcaVendas::conexaoDaJanela() {
  // The window's connection gone while the database stayed up is no news.
  const bool ok = ensureConnection(ctx_, /*reconnectIsNews=*/false);
  showConnectionState();
  return ok;
}

void TfrmForcaVendas::showConnectionState() {
  statusConexao->setText(ctx_.databaseDown ? QStringLiteral("BANCO DE DADOS INDISPONÍVEL")
                                           : QString());
}

void TfrmForcaVendas::showRunFailure(Kind kind, Origin origin, const RunOutcome& outcome) {
  const std::string& erro = *outcome.error;
  ctx_.log(LogLevel::Error, erro);
  const DateTime agora = ctx_.clock.now();
  const char* qual = kind == Kind::Export   ? "EXPORTAÇÃO"
                     : kind == Kind::Import ? "IMPORTAÇÃO"
                                            : "IMPRESSÃO";
  statusErro->setText(QString::fromUtf8(qual) + QStringLiteral(" COM ERRO ÀS ") +
                      fromCp1252(TimeToStr(agora)));
  statusErro->setToolTip(fromCp1252(erro));
  failedKind_ = kind;
  // Without its connection the run could not have done better: the next tick tries again,
  // and a box would only wait for someone.
  if (outcome.connectionLost) return;
  if (origin == Origin::Timer && TrayIcon1->isVisible())
    TrayIcon1->showMessage(QStringLiteral("FORÇA DE VENDAS"), fromCp1252(erro),
                           QSystemTrayIcon::Warning);
  showRunMessage(this,
                 {erro, toCp1252(applicationTitle()), MessageIcon::Error, MessageButtons::Ok});
}

void TfrmForcaVendas::tickExportacao() {
  if (creating_) return; // nothing before the window
  if (runInProgress()) {
    exportDeferred_ = true; // never a run inside another
    return;
  }
  exportDeferred_ = false;
  if (abaImportacao_->btnExportacao->isEnabled()) exportar(Origin::Timer);
  lerConfiguracaoSincronizador();
}

void TfrmForcaVendas::tickImportacao() {
  if (creating_) return;
  if (runInProgress()) {
    importDeferred_ = true;
    return;
  }
  importDeferred_ = false;
  if (abaImportacao_->btnImportacao->isEnabled()) importar(Origin::Timer);
  lerConfiguracaoSincronizador();
}

void TfrmForcaVendas::lerConfiguracaoSincronizador() {
  try {
    LerConfiguracaoSincronizador(ctx_.settings.driveC, ctx_.sync);
  } catch (const std::exception& e) {
    // After a tick: said without holding the timers.
    ctx_.log(LogLevel::Error, e.what());
    showRunMessage(
        this, {e.what(), toCp1252(applicationTitle()), MessageIcon::Error, MessageButtons::Ok});
  }
  aplicarIntervalos();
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
