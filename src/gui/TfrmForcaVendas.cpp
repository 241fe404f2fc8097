/*
 * Builds the main window and brings it up. The constructor lays out the top strip with the two
 * folder labels and the company box, a thin gauge, the two tabs, the run label and gauge inside a
 * scroll area, and a status bar. It then wires the tab buttons, labels, shortcuts and three timers
 * to the window's methods and hands the widgets to the observer. FormCreate reads the settings,
 * the synchroniser's config and the print options, then connects unless the host file is missing.
 * conectar fills the lists, company and parameters on the window's connection and prepares the run
 * thread's connection.
 */
#include "gui/TfrmForcaVendas.h"

#include "app/ConfigFiles.h"
#include "app/StartUp.h"
#include "gui/ImportTab.h"
#include "gui/MessageBoxes.h"
#include "gui/OrderListTab.h"
#include "gui/Panel4.h"
#include "gui/ProgramFont.h"
#include "gui/QtText.h"
#include "gui/QuarantineDialog.h"
#include "gui/RunThread.h"
#include "gui/RunTimer.h"
#include "gui/ScreenFit.h"
#include "gui/Widgets.h"
#include "import/ImportRun.h"
#include "platform/text/Cp1252.h"
#include "platform/text/Errors.h"
#include "printing/PrintOptions.h"
#include "workstation/BaseWindow.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QStatusBar>
#include <QStyle>
#include <QSystemTrayIcon>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace fv::gui {

namespace {

constexpr int kLargura = 827;
constexpr int kAltura = 679;
// 300000 ms is five minutes: Timer1 calls esconder at that interval.
constexpr int kEsconderMs = 300000;

// A bar starts empty with range 0 to 1; a 0 to 0 range would make QProgressBar show its busy
// animation instead.
QProgressBar* gauge(const char* name, int height) {
  auto* bar = new QProgressBar;
  bar->setObjectName(QLatin1String(name));
  bar->setFixedHeight(height);
  bar->setRange(0, 1);
  bar->setValue(0);
  bar->setAlignment(Qt::AlignCenter);
  return bar;
}

} // namespace

// qryEmpresa_ and qryParametros_ take ctx_.conexao while being built, so ctx_ must stay declared
// before them for it to exist by then.
TfrmForcaVendas::TfrmForcaVendas(Settings settings, Clock clock, QWidget* parent)
    : QMainWindow(parent), observer_(this), qryEmpresa_(ctx_.conexao, "qryEmpresa"),
      qryParametros_(ctx_.conexao, "qryParametros") {
  ctx_.settings = std::move(settings);
  ctx_.sync.speedup = ctx_.settings.timerSpeedup;
  ctx_.clock = clock;
  ctx_.observer = &observer_;
  setObjectName(QStringLiteral("TfrmForcaVendas"));
  setWindowTitle(QStringLiteral("FORÇA DE VENDAS"));
  setWindowIcon(programIcon());
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
  setFont(programFont());

  auto* central = new QWidget;
  auto* layout = new QVBoxLayout(central);
  layout->setContentsMargins(4, 4, 4, 0);
  layout->setSpacing(3);
  layout->addWidget(buildTopStrip());
  Gauge2 = gauge("Gauge2", 16);
  layout->addWidget(Gauge2);
  PageControl1 = new QTabWidget;
  PageControl1->setObjectName(QStringLiteral("PageControl1"));
  abaImportacao_ = new ImportTab;
  abaLista_ = new OrderListTab(ctx_);
  // The list tab prints, checks the connection and reads the print choices through the window, so
  // its printing goes through startRun and the worker thread.
  abaLista_->printChoices = [this] { return printChoices(); };
  abaLista_->conexaoPronta = [this] { return conexaoDaJanela(); };
  abaLista_->imprimirPedido = [this](const printing::PedidoSolicitado& p) { imprimirPedido(p); };
  PageControl1->addTab(abaImportacao_, QStringLiteral("Importação"));
  PageControl1->addTab(abaLista_, QStringLiteral("Lista de Pedidos"));
  layout->addWidget(PageControl1, 1);
  layout->addWidget(buildBottom());
  // The window's designed size where the screen has room; on a smaller screen (or a larger scale)
  // the window fits the screen and its content scrolls, the status bar always in sight.
  auto* rolagem = new FormScrollArea(central);
  rolagem->setObjectName(QStringLiteral("rolagem"));
  setCentralWidget(rolagem);

  auto* bar = new QStatusBar;
  bar->setObjectName(QStringLiteral("StatusBar1"));
  bar->setSizeGripEnabled(false);
  statusHost = new QLabel;
  statusHost->setObjectName(QStringLiteral("statusHost"));
  statusBanco = new QLabel;
  statusBanco->setObjectName(QStringLiteral("statusBanco"));
  statusConexao = new QLabel;
  statusConexao->setObjectName(QStringLiteral("statusConexao"));
  statusConexao->setStyleSheet(QStringLiteral("color: red; font-weight: bold"));
  statusErro = new QLabel;
  statusErro->setObjectName(QStringLiteral("statusErro"));
  statusErro->setStyleSheet(QStringLiteral("color: red; font-weight: bold"));
  // Panel 1 (500 pixels) holds the host and, in red on its right, what has gone wrong.
  auto* painel1 = new QWidget;
  painel1->setFixedWidth(500);
  auto* linha = new QHBoxLayout(painel1);
  linha->setContentsMargins(0, 0, 0, 0);
  linha->setSpacing(8);
  linha->addWidget(statusHost);
  linha->addStretch(1);
  linha->addWidget(statusErro);
  linha->addWidget(statusConexao);
  bar->addWidget(painel1);
  bar->addWidget(statusBanco, 1);
  setStatusBar(bar);
  // The content's minimum is the designed size less the status bar. For example, with a 22-pixel
  // bar it is 827×657, so the scroll area scrolls only when the window is smaller than that.
  central->setMinimumSize(kLargura, kAltura - bar->sizeHint().height());
  // The window is fixed at this size and cannot be resized; showEvent may set it again once the
  // frame is known.
  setFixedSize(tamanhoNaTela());

  // The one-second intervals hold only until aplicarIntervalos applies the synchroniser's
  // intervals.
  TimerExportacao = new RunTimer(this, "TimerExportacao", 1000);
  TimerImportacao = new RunTimer(this, "TimerImportacao", 1000);
  Timer1 = new RunTimer(this, "Timer1", kEsconderMs);
  connect(TimerExportacao, &RunTimer::tick, this, &TfrmForcaVendas::tickExportacao);
  connect(TimerImportacao, &RunTimer::tick, this, &TfrmForcaVendas::tickImportacao);
  connect(Timer1, &RunTimer::tick, this, &TfrmForcaVendas::esconder);

  runs_ = new RunThread(observer_, this);
  connect(runs_, &RunThread::ended, this, &TfrmForcaVendas::runEnded);

  Panel4_ = new Panel4(ctx_, TimerImportacao, this);
  Panel4_->conexaoPronta = [this] { return conexaoDaJanela(); };
  // This gives the numped of the list's current row, or an empty string while the list query is
  // closed or past its last row.
  Panel4_->pedidoSelecionado = [this] {
    db::Query& q = abaLista_->lista().qryLista;
    return q.active() && !q.eof() ? q.text("numped") : std::string();
  };

  buildTray();
  bindObserver();

  connect(abaImportacao_->btnExportacao, &QPushButton::clicked, this,
          &TfrmForcaVendas::btnExportacaoClick);
  connect(abaImportacao_->btnImportacao, &QPushButton::clicked, this,
          &TfrmForcaVendas::btnImportacaoClick);
  connect(abaImportacao_->cbImprimir, &QCheckBox::clicked, this,
          &TfrmForcaVendas::gravarOpcoesImpressao);
  connect(abaImportacao_->cbTipoImpressora, &QCheckBox::clicked, this,
          &TfrmForcaVendas::gravarOpcoesImpressao);
  connect(abaImportacao_->AdvGlowButton3, &QPushButton::clicked, Panel4_, &Panel4::mostrar);
  connect(btnSair, &QPushButton::clicked, this, &TfrmForcaVendas::esconder);
  connect(abaImportacao_->btnQuarentena, &QPushButton::clicked, this,
          &TfrmForcaVendas::mostrarQuarentena);
  // An empty folder, such as when the config was not read, opens nothing.
  connect(Label10, &ClickableLabel::clicked, this, [this] {
    if (!ctx_.sync.sendFolder.empty())
      workstation::AbrirPastaQueContem(ctx_.settings, ctx_.sync.sendFolder);
  });
  connect(Label11, &ClickableLabel::clicked, this, [this] {
    if (!ctx_.sync.importFolder.empty())
      workstation::AbrirPastaQueContem(ctx_.settings, ctx_.sync.importFolder);
  });

  // Keys of the window, before the focused control.
  auto key = [this](Qt::Key k, QPushButton* button) {
    auto* shortcut = new QShortcut(QKeySequence(k), this);
    connect(shortcut, &QShortcut::activated, button, &QPushButton::click);
  };
  key(Qt::Key_F5, abaLista_->btnPesquisar);
  key(Qt::Key_F3, abaLista_->btnImprimir);
  key(Qt::Key_Escape, btnSair);

  // The window is placed only after its fixed size is set, so it is positioned by its final size.
  placeOnScreen(this);
}

// For example, if fittingSize gives a height of 600 on a screen 1024 wide with a 17-pixel bar, the
// width becomes min(1024, 827+17) = 844. The height is then left alone, since the width is not
// below 827.
QSize TfrmForcaVendas::tamanhoNaTela() const {
  // Where the designed height does not fit, the content scrolls: the window takes the width of
  // the scroll bar too when there is room for it (and the height of the sideways one).
  const int barra = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  QSize size = fittingSize(this, QSize(kLargura, kAltura));
  const QSize room = fittingSize(this, QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
  if (size.height() < kAltura) size.setWidth(std::min(room.width(), kLargura + barra));
  if (size.width() < kLargura) size.setHeight(std::min(room.height(), kAltura + barra));
  return size;
}

TfrmForcaVendas::~TfrmForcaVendas() {
  // Deleted here while observer_, which the thread was given, is still alive.
  delete runs_; // a run still working stops at its next record, before the window goes
}

QWidget* TfrmForcaVendas::buildTopStrip() {
  auto* strip = new QWidget;
  auto* row = new QHBoxLayout(strip);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(8);

  auto* folders = new QGridLayout;
  folders->setVerticalSpacing(2);
  Label10 = new ClickableLabel;
  Label10->setObjectName(QStringLiteral("Label10"));
  Label11 = new ClickableLabel;
  Label11->setObjectName(QStringLiteral("Label11"));
  for (ClickableLabel* l : {Label10, Label11}) {
    l->setStyleSheet(QStringLiteral("color:#000080"));
    l->setCursor(Qt::PointingHandCursor);
    // Without a minimum, a QLabel asks for its whole text's width; 10 pixels lets a long folder
    // path be cut off instead of widening the strip.
    l->setMinimumWidth(10);
  }
  folders->addWidget(new QLabel(QStringLiteral("Pasta de Arquivos para Envio....:")), 0, 0);
  folders->addWidget(Label10, 0, 1);
  folders->addWidget(new QLabel(QStringLiteral("Pasta de Arquivos para Importar:")), 1, 0);
  folders->addWidget(Label11, 1, 1);
  folders->setColumnStretch(1, 1);
  row->addLayout(folders, 1);

  auto* empresa = new QGroupBox(QStringLiteral("Empresa:"));
  empresa->setObjectName(QStringLiteral("Empresa"));
  empresa->setFixedWidth(250);
  auto* company = new QVBoxLayout(empresa);
  company->setContentsMargins(6, 0, 6, 2);
  company->setSpacing(0);
  lblFantasia = new QLabel;
  lblFantasia->setObjectName(QStringLiteral("lblFantasia"));
  lblFantasia->setStyleSheet(QStringLiteral("font-weight:bold;color:#000080"));
  lblRazaoSocial = new QLabel;
  lblRazaoSocial->setObjectName(QStringLiteral("lblRazaoSocial"));
  lblCnpj = new QLabel;
  lblCnpj->setObjectName(QStringLiteral("lblCnpj"));
  for (QLabel* l : {lblFantasia, lblRazaoSocial, lblCnpj})
    company->addWidget(l);
  row->addWidget(empresa);

  btnSair = new QPushButton(QStringLiteral("Esconder [ESC]"));
  btnSair->setObjectName(QStringLiteral("btnSair"));
  btnSair->setToolTip(QStringLiteral("SAIR [ESC]"));
  btnSair->setFixedSize(96, 44);
  // With no focus taken by a click, the focused control keeps its focus and Esc still reaches the
  // window's shortcut.
  btnSair->setFocusPolicy(Qt::NoFocus);
  row->addWidget(btnSair);
  return strip;
}

QWidget* TfrmForcaVendas::buildBottom() {
  auto* bottom = new QWidget;
  auto* layout = new QVBoxLayout(bottom);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(2);
  Label7 = new QLabel(QStringLiteral("Processo"));
  Label7->setObjectName(QStringLiteral("Label7"));
  Label7->setStyleSheet(QStringLiteral("font-weight:bold"));
  layout->addWidget(Label7);
  Gauge1 = gauge("Gauge1", 25);
  layout->addWidget(Gauge1);
  return bottom;
}

// This needs every widget and timer to exist already, so it runs after the layout and the timers
// are built. The observer updates them through this struct.
void TfrmForcaVendas::bindObserver() {
  ImportTab* a = abaImportacao_;
  GuiObserver::Widgets w;
  w.Label7 = Label7;
  w.Label10 = Label10;
  w.Label11 = Label11;
  w.Label15 = a->Label15;
  w.Label16 = a->Label16;
  w.Label17 = a->Label17;
  w.Label18 = a->Label18;
  w.Label19 = a->Label19;
  w.Label50 = a->Label50;
  w.Gauge1 = Gauge1;
  w.Gauge2 = Gauge2;
  w.Memo1 = a->Memo1;
  w.Memo3 = a->Memo3;
  w.Memo4 = a->Memo4;
  w.memLista = a->memLista;
  w.btnExportacao = a->btnExportacao;
  w.btnImportacao = a->btnImportacao;
  w.TimerExportacao = TimerExportacao;
  w.TimerImportacao = TimerImportacao;
  w.Timer1 = Timer1;
  w.lblUltimoErro = a->lblUltimoErro;
  observer_.bind(w);
}

bool TfrmForcaVendas::FormCreate() {
  // The tick handlers return at once while this is set, because the message boxes below run an
  // event loop in which the timers still fire. The guard clears it on every exit: success, return
  // false or an exception.
  creating_ = true;
  struct Created {
    bool& flag;
    ~Created() { flag = false; }
  } created{creating_};
  try {
    ctx_.log(LogLevel::Info, ctx_.settings.inUse());
    Panel4_->preencherListas();
    Panel4_->LerConfigImpressora();
    PageControl1->setCurrentIndex(0);
    abaLista_->iniciar();
    // When the config is not read, the timers keep their one-second intervals and the folder
    // labels stay empty.
    if (readSyncConfig(ctx_)) {
      aplicarIntervalos();
      mostrarPastas();
    }
    printing::PrintOptions opcoes = printing::LerOpcoesImpressao(ctx_.settings.driveC);
    abaImportacao_->cbImprimir->setChecked(opcoes.imprime);
    abaImportacao_->cbTipoImpressora->setChecked(opcoes.tpImpressora);

    // Here creation stops before any connection is attempted; the caller ends the program on
    // false.
    if (!findHostFile(ctx_.settings)) {
      showMessage(this, MissingHostFile(hostFilePlaces(ctx_.settings)).message());
      return false;
    }
    // If this throws, listsLoaded_ stays false, and runEnded calls conectar again after a run
    // finds the database.
    conectar();
  } catch (const std::exception& e) {
    // As the window's creation: the error box, the remaining steps skipped, the
    // window opens all the same.
    showError(this, e.what());
  }
  return true;
}

// Each step uses the window's connection: sellers for the list tab, host and database in the
// status bar, the company labels, then the optional VerEstoque parameter.
void TfrmForcaVendas::conectar() {
  const db::ConnectionParams params = connectToErp(ctx_);

  review::openSellers(abaLista_->qryVendedores());
  abaLista_->carregarVendedores();
  statusHost->setText(QStringLiteral("HOST: ") + fromCp1252(params.host).toUpper());
  statusBanco->setText(QStringLiteral("DATA BASE: ") + fromCp1252(params.database).toUpper());

  qryEmpresa_.close();
  qryEmpresa_.setSql({"select * from cadempresa"});
  qryEmpresa_.open();
  // With cadempresa empty, the company labels keep whatever they showed before.
  if (!qryEmpresa_.eof()) {
    lblFantasia->setText(fromCp1252(qryEmpresa_.text("fantasia")));
    lblRazaoSocial->setText(fromCp1252(qryEmpresa_.text("razaosocial")));
    lblCnpj->setText(fromCp1252(qryEmpresa_.text("cnpj")));
  }
  qryParametros_.close();
  qryParametros_.setSql({"select * from cadparametos"});
  qryParametros_.open();
  // When the table is empty or has no such column, verEstoque_ stays unset, and imports receive it
  // that way.
  if (!qryParametros_.eof() && qryParametros_.findField("VerEstoque") >= 0)
    verEstoque_ = qryParametros_.text("VerEstoque");

  // The runs' connection, made now as the window's is: a run finds it as the window left it.
  AppContext& run = runs_->context();
  // The run thread's context is touched only when no run is using it. A failure is swallowed and
  // left to the next run.
  if (!runs_->busy() && !run.conexao.connected()) {
    try {
      run.conexao.connect(ctx_.conexao.params());
    } catch (const std::exception&) {
      // The first run tries again and says so.
    }
  }

  // This is set only after every earlier step has succeeded; an exception on the way leaves it
  // false.
  listsLoaded_ = true;
  // The click runs the list's first search as if the user had pressed it.
  abaLista_->btnPesquisar->click();
}

QString TfrmForcaVendas::tituloJanela() {
  // The date shown is the program file's last modification time, as in "FORÇA DE VENDAS |
  // 05/03/2024 - 14:20:00".
  QDateTime data = QFileInfo(QCoreApplication::applicationFilePath()).lastModified();
  return QStringLiteral("FORÇA DE VENDAS | ") + data.toString(QStringLiteral("dd/MM/yyyy")) +
         QStringLiteral(" - ") + data.toString(QStringLiteral("HH:mm:ss"));
}

void TfrmForcaVendas::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  // Fitting happens only on the first show. The 200 ms delay gives the window manager time to add
  // its frame before frameGeometry is read.
  if (!framed_) {
    // The window manager's frame is known once the window is framed: the window then
    // fits the screen with it.
    framed_ = true;
    QTimer::singleShot(200, this, [this] {
      const QSize size = tamanhoNaTela();
      if (size != this->size()) setFixedSize(size);
      const QRect area = screen() ? screen()->availableGeometry() : QRect();
      // The window is moved only when its frame goes past the screen's usable area; otherwise it
      // stays where it was placed.
      if (!area.isEmpty() && !area.contains(frameGeometry())) placeOnScreen(this);
    });
  }
  // Each show reads the lock value again, but only when the window's connection is up.
  if (ctx_.conexao.connected()) {
    try {
      LerBloqueioForcaVendas(ctx_);
    } catch (const std::exception& e) {
      showError(this, e.what());
    }
  }
  // This replaces the constructor's title each time the window is shown.
  setWindowTitle(tituloJanela());
}

void TfrmForcaVendas::closeEvent(QCloseEvent* event) {
  // Ignoring the event and hiding the window lets the run finish. runEnded then sees
  // closeRequested_ and calls close again, which reaches the branch below.
  if (runInProgress()) {
    // A run is working: it stops after its current record (its order rolled back, its
    // file kept) and the window closes when it has ended.
    closeRequested_ = true;
    runs_->stop();
    hide();
    event->ignore();
    return;
  }
  // The window's own connection is closed before encerrado ends the program.
  ctx_.conexao.disconnect();
  QMainWindow::closeEvent(event);
  emit encerrado();
}

void TfrmForcaVendas::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  if (event->type() == QEvent::WindowStateChange && isMinimized())
    QTimer::singleShot(0, this, &TfrmForcaVendas::esconder);
}

// When it minimises, the resulting state change calls this again; isMinimized is then true, so it
// does nothing, and the loop ends.
void TfrmForcaVendas::esconder() {
  // Without a notification area to come back from, the window only minimises.
  if (TrayIcon1->isVisible())
    hide();
  else if (!isMinimized())
    showMinimized();
}

// raise and activateWindow bring it in front of other windows, not only out of the tray or
// taskbar.
void TfrmForcaVendas::restaurar() {
  showNormal();
  raise();
  activateWindow();
}

void TfrmForcaVendas::mostrarPastas() {
  // The folders are held in code page 1252 and converted for display.
  Label10->setText(fromCp1252(ctx_.sync.sendFolder));
  Label11->setText(fromCp1252(ctx_.sync.importFolder));
}

// Both options are written on a click of either box, so the file always holds the two as they are
// checked now.
void TfrmForcaVendas::gravarOpcoesImpressao() {
  try {
    printing::writePrintOptions(
        ctx_.settings.driveC,
        {abaImportacao_->cbImprimir->isChecked(), abaImportacao_->cbTipoImpressora->isChecked()});
  } catch (const std::exception& e) {
    showError(this, e.what());
  }
}

} // namespace fv::gui
