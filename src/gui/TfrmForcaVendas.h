#pragma once
// TfrmForcaVendas, the main window: the top strip with the folders and the company,
// the "Importação" and "Lista de Pedidos" tabs, the run label, gauge and status bar;
// the run timers, the hiding timer and the tray icon. It owns the context the runs work
// on: settings, program state and the window's database connection (searches, details,
// login, reports); its runs work on a thread and a connection of their own (RunThread).
#include "app/AppContext.h"
#include "gui/GuiObserver.h"
#include "import/ImportSession.h"
#include "platform/db/Query.h"
#include "printing/PrintDispatch.h"

#include <QMainWindow>
#include <functional>
#include <optional>

class QLabel;
class QProgressBar;
class QPushButton;
class QSystemTrayIcon;
class QTabWidget;

namespace fv::gui {

class ImportTab;
class OrderListTab;
class Panel4;
class ClickableLabel;
class RunThread;
class RunTimer;
struct RunOutcome;

class TfrmForcaVendas : public QMainWindow {
  Q_OBJECT
public:
  // `clock`: "now" for the window and its runs (tests fix it).
  explicit TfrmForcaVendas(Settings settings, Clock clock = {}, QWidget* parent = nullptr);
  ~TfrmForcaVendas() override;

  // The creation steps, in order. False when the program must end (no host file); a
  // failing connection shows its error and the window opens without lists.
  bool FormCreate();

  // Run buttons: the run starts on the worker thread and the click returns at once. A
  // click while another run is working does nothing.
  void btnExportacaoClick();
  void btnImportacaoClick();
  // A run works (until its end has been handled).
  bool runInProgress() const;
  // The run timers' ticks: click the button when it is enabled (a tick while a run works
  // comes right after it), then read the synchroniser's ini for the intervals. A run a
  // timer started never waits for a person: its error goes to the log, the status bar
  // and the tray, and its box is shown after it has ended, without holding later ticks.
  void tickExportacao();
  void tickImportacao();
  // "Imprimir [F3]" for an order of the list: laid out on the worker thread, previewed
  // when it is done; asked while a run works, it comes right after it.
  void imprimirPedido(const printing::PedidoSolicitado& pedido);
  // The window's connection checked before it is used (made again when lost); the status
  // bar and the log follow a change of the database's state. False: the database is away.
  bool conexaoDaJanela();

  // "ARQUIVOS COM ERRO": the quarantine; files sent back are imported at once when no run
  // is working.
  void mostrarQuarentena();

  void esconder();  // "Esconder [ESC]", Esc, Timer1, minimising
  void restaurar(); // tray double click, "Restaurar", a second start

  AppContext& context() { return ctx_; }
  ImportTab* abaImportacao() const { return abaImportacao_; }
  OrderListTab* abaListaPedidos() const { return abaLista_; }
  Panel4* painelImpressora() const { return Panel4_; }
  RunTimer* TimerExportacao;
  RunTimer* TimerImportacao;
  RunTimer* Timer1;

  ClickableLabel* Label10;
  ClickableLabel* Label11;
  QLabel* lblFantasia;
  QLabel* lblRazaoSocial;
  QLabel* lblCnpj;
  QPushButton* btnSair;
  QProgressBar* Gauge2;
  QTabWidget* PageControl1;
  QLabel* Label7;
  QProgressBar* Gauge1;
  QLabel* statusHost;    // StatusBar1, panel 1
  QLabel* statusBanco;   // StatusBar1, panel 2
  QLabel* statusConexao; // StatusBar1, beside: the database away, in red
  QLabel* statusErro;    // StatusBar1, beside: the last run that failed, in red
  QSystemTrayIcon* TrayIcon1;

  // "FORÇA DE VENDAS | " + the program file's date and time.
  static QString tituloJanela();

signals:
  // The window closed: the program ends.
  void encerrado();
  // A run's end has been handled (its boxes asked for, its list refreshed).
  void runFinished();

protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  QWidget* buildTopStrip();
  QWidget* buildBottom();
  void buildTray();
  // The window's designed size, or what of it the screen has room for (the content then scrolls).
  QSize tamanhoNaTela() const;
  void bindObserver();
  void conectar();
  void lerConfiguracaoSincronizador();
  void aplicarIntervalos();
  void mostrarPastas();
  void gravarOpcoesImpressao();
  enum class Origin { Button, Timer };
  enum class Kind { Export, Import, Print };
  // Starts a run on the worker thread, the window's state handed to its context.
  void startRun(Kind kind, Origin origin, bool lendPrinter,
                std::function<void(AppContext&, printing::DocumentFace&, RunOutcome&)> job);
  void exportar(Origin origin);
  void importar(Origin origin);
  void runEnded();
  // What a failed run leaves: the log, the status bar, the tray for a timer's run, and its
  // box; with the connection lost only the log and the status bar.
  void showRunFailure(Kind kind, Origin origin, const RunOutcome& outcome);
  void showConnectionState();
  // cbImprimir and cbTipoImpressora as they are checked now.
  printing::PrintChoices printChoices() const;

  AppContext ctx_;
  GuiObserver observer_;
  db::Query qryEmpresa_;
  db::Query qryParametros_;
  std::optional<std::string> verEstoque_; // cadparametos as read at creation
  ImportSession importSession_;           // what the import runs keep from one to the next
  ImportTab* abaImportacao_;
  OrderListTab* abaLista_;
  Panel4* Panel4_;
  RunThread* runs_;
  Kind runKind_ = Kind::Export; // the run working, or the last one
  Origin runOrigin_ = Origin::Button;
  bool lendingPrinter_ = false;    // the POS printer is with the run
  std::optional<Kind> failedKind_; // the kind of the last run that failed, in statusErro
  bool endingRun_ = false;         // the end of a run is being handled
  std::optional<printing::PedidoSolicitado> printAfterRun_; // asked while a run worked
  bool creating_ = false; // FormCreate: its message boxes let the timers tick
  bool framed_ = false;   // shown once: fitted to the screen with its real frame
  bool closeRequested_ = false;
  bool listsLoaded_ = false;    // creation's lists and company were read
  bool exportDeferred_ = false; // a tick that fell due during another run
  bool importDeferred_ = false;
  bool exportAwaitsDatabase_ = false; // a run that found the database away
  bool importAwaitsDatabase_ = false;
};

} // namespace fv::gui
