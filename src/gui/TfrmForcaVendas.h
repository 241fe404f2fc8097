#pragma once
// TfrmForcaVendas, the main window: the top strip with the folders and the company,
// the "Importação" and "Lista de Pedidos" tabs, the run label, gauge and status bar;
// the run timers, the hiding timer and the tray icon. It owns the context the runs work
// on: settings, program state and the one database connection.
#include "app/AppContext.h"
#include "gui/GuiObserver.h"
#include "import/ImportSession.h"
#include "platform/db/Query.h"
#include "printing/PrintDispatch.h"

#include <QMainWindow>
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
class RunTimer;

class TfrmForcaVendas : public QMainWindow {
  Q_OBJECT
public:
  // `clock`: "now" for the window and its runs (tests fix it).
  explicit TfrmForcaVendas(Settings settings, Clock clock = {}, QWidget* parent = nullptr);
  ~TfrmForcaVendas() override;

  // The creation steps, in order. False when the program must end (no host file); a
  // failing connection shows its error and the window opens without lists.
  bool FormCreate();

  // Run buttons (also clicked by the timers). A click while another run is working
  // does nothing.
  void btnExportacaoClick();
  void btnImportacaoClick();
  bool runInProgress() const { return running_; }
  // The run timers' ticks: click the button when it is enabled (unless a run is working),
  // then read the synchroniser's ini for the intervals.
  void tickExportacao();
  void tickImportacao();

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
  QSystemTrayIcon* TrayIcon1;

  // "FORÇA DE VENDAS | " + the program file's date and time.
  static QString tituloJanela();

signals:
  // The window closed: the program ends.
  void encerrado();

protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  QWidget* buildTopStrip();
  QWidget* buildBottom();
  void buildTray();
  void bindObserver();
  void conectar();
  void lerConfiguracaoSincronizador();
  void aplicarIntervalos();
  void mostrarPastas();
  void gravarOpcoesImpressao();
  void runEnded();
  // Before a run: the connection checked (made again when lost) and the status bar told.
  bool checkConnection();
  void showConnectionState();
  // A failed run: its error box, or with the connection lost only the log and the status
  // bar, for an unattended window must not wait on a box to go on with its timers.
  void showRunFailure(const std::exception& e);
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
  bool running_ = false;
  bool creating_ = false; // FormCreate: its message boxes let the timers tick
  bool closeRequested_ = false;
  bool listsLoaded_ = false;    // creation's lists and company were read
  bool exportDeferred_ = false; // a tick that fell due during another run
  bool importDeferred_ = false;
  bool exportAwaitsDatabase_ = false; // a run that found the database away
  bool importAwaitsDatabase_ = false;
};

} // namespace fv::gui
