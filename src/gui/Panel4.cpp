#include "gui/Panel4.h"

#include "gui/MessageBoxes.h"
#include "gui/QtText.h"
#include "gui/RunTimer.h"
#include "gui/SlipPreview.h"
#include "platform/pos/PortList.h"
#include "printing/AtivarImpressora.h"
#include "printing/ConfigImpressora.h"
#include "printing/SlipLines.h"
#include "printing/TestPrint.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

namespace fv::gui {

namespace {

constexpr int kLargura = 784;
constexpr int kAltura = 288;

QSpinBox* spin(const char* name, int low, int high, int value) {
  auto* s = new QSpinBox;
  s->setObjectName(QLatin1String(name));
  s->setRange(low, high);
  s->setValue(value);
  return s;
}

QCheckBox* box(const char* name, const QString& caption, bool checked) {
  auto* b = new QCheckBox(caption);
  b->setObjectName(QLatin1String(name));
  b->setChecked(checked);
  return b;
}

QComboBox* list(const char* name, bool editable) {
  auto* c = new QComboBox;
  c->setObjectName(QLatin1String(name));
  c->setEditable(editable);
  return c;
}

// A group of labelled controls, one under the other.
QGroupBox* group(const char* name, const QString& title,
                 std::initializer_list<std::pair<QString, QWidget*>> rows) {
  auto* g = new QGroupBox(title);
  g->setObjectName(QLatin1String(name));
  auto* grid = new QGridLayout(g);
  grid->setContentsMargins(6, 2, 6, 4);
  grid->setVerticalSpacing(2);
  int row = 0;
  for (const auto& [label, widget] : rows) {
    if (!label.isEmpty()) grid->addWidget(new QLabel(label), row, 0);
    grid->addWidget(widget, row, label.isEmpty() ? 0 : 1, 1, label.isEmpty() ? 2 : 1);
    ++row;
  }
  return g;
}

} // namespace

Panel4::Panel4(AppContext& ctx, RunTimer* importTimer, QWidget* window)
    : QFrame(window), ctx_(ctx),
      importTimer_(importTimer), printer_{ctx.posPrinter,
                                          {},
                                          printing::posSettingsFile(ctx.settings.driveC)} {
  setObjectName(QStringLiteral("Panel4"));
  setFrameShape(QFrame::Box);
  setAutoFillBackground(true);
  setFixedSize(kLargura, kAltura);
  ctx_.posPrinter.setLogFolder(ctx_.settings.programDir);

  Panel5 = new QLabel(QStringLiteral("CONFIGURAÇÕES DA IMPRESSORA"));
  Panel5->setObjectName(QStringLiteral("Panel5"));
  Panel5->setAlignment(Qt::AlignCenter);
  Panel5->setStyleSheet(QStringLiteral("background:#000080;color:white;font-weight:bold"));
  AdvGlowButton2 = new QPushButton(QStringLiteral("X"));
  AdvGlowButton2->setObjectName(QStringLiteral("AdvGlowButton2"));
  AdvGlowButton2->setFixedSize(24, 22);
  auto* title = new QHBoxLayout;
  title->setSpacing(0);
  title->addWidget(Panel5, 1);
  title->addWidget(AdvGlowButton2);

  auto* body = new QHBoxLayout;
  body->addWidget(buildConfiguracao(), 3);
  body->addWidget(buildSideGroups(), 2);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(2, 2, 2, 2);
  layout->setSpacing(4);
  layout->addLayout(title);
  layout->addLayout(body, 1);

  connectHandlers();
  hide();
}

QWidget* Panel4::buildConfiguracao() {
  cbxModelo = list("cbxModelo", false);
  cbxPorta = list("cbxPorta", true);
  cbxPorta->setInsertPolicy(QComboBox::NoInsert);
  btSerial = new QToolButton;
  btSerial->setObjectName(QStringLiteral("btSerial"));
  btSerial->setText(QStringLiteral("..."));
  btSerial->setVisible(false);
  seColunas = spin("seColunas", 1, 999, 48);
  seEspLinhas = spin("seEspLinhas", 0, 255, 0);
  seLinhasBuffer = spin("seLinhasBuffer", 0, 255, 0);
  seLinhasPular = spin("seLinhasPular", 0, 255, 0);
  cbControlePorta = box("cbControlePorta", QStringLiteral("Controle Porta"), false);
  cbCortarPapel = box("cbCortarPapel", QStringLiteral("Cortar Papel"), true);
  cbTraduzirTags = box("cbTraduzirTags", QStringLiteral("TraduzirTags"), true);
  cbTraduzirTags->setToolTip(QStringLiteral("Traduz as Tags de Formatação e Cod.Barras"));
  cbIgnorarTags = box("cbIgnorarTags", QStringLiteral("IgnorarTags"), false);
  cbIgnorarTags->setToolTip(QStringLiteral("Não processa as Tags, imprime-as como texto normal"));
  edLog = new QLineEdit(QStringLiteral("PosPrinter.log"));
  edLog->setObjectName(QStringLiteral("edLog"));
  edLog->setToolTip(QStringLiteral("Arquivo de Log para gravar os comandos enviados e recebidos"));
  btLog = new QToolButton;
  btLog->setObjectName(QStringLiteral("btLog"));
  btLog->setText(QStringLiteral("..."));
  cbxPagCodigo = list("cbxPagCodigo", false);
  cbxPagCodigo->setToolTip(QStringLiteral("Pagina de código usada pela Impressora POS"));
  bAtivar = new QPushButton(QStringLiteral("Ativar"));
  bAtivar->setObjectName(QStringLiteral("bAtivar"));
  btVisualizar = new QPushButton(QStringLiteral("Visualizar"));
  btVisualizar->setObjectName(QStringLiteral("btVisualizar"));
  btVisualizar->setToolTip(
      QStringLiteral("Mostra a comanda do pedido selecionado como a impressora a imprime"));
  btImprimirTeste = new QPushButton(QStringLiteral("Imprimir Teste"));
  btImprimirTeste->setObjectName(QStringLiteral("btImprimirTeste"));
  btImprimirTeste->setToolTip(
      QStringLiteral("Imprime os acentos da página de código e um código de barras"));

  gbConfiguracao = new QGroupBox(QStringLiteral("Configuração"));
  gbConfiguracao->setObjectName(QStringLiteral("gbConfiguracao"));
  auto* g = new QGridLayout(gbConfiguracao);
  g->setContentsMargins(6, 2, 6, 4);
  g->setVerticalSpacing(3);
  g->addWidget(new QLabel(QStringLiteral("Modelo")), 0, 0);
  g->addWidget(cbxModelo, 0, 1, 1, 3);
  g->addWidget(new QLabel(QStringLiteral("Porta")), 1, 0);
  auto* porta = new QHBoxLayout;
  porta->addWidget(cbxPorta, 1);
  porta->addWidget(btSerial);
  g->addLayout(porta, 1, 1, 1, 3);
  g->addWidget(new QLabel(QStringLiteral("Colunas")), 2, 0);
  g->addWidget(seColunas, 2, 1);
  g->addWidget(new QLabel(QStringLiteral("Espaços")), 2, 2);
  g->addWidget(seEspLinhas, 2, 3);
  g->addWidget(new QLabel(QStringLiteral("Buffer")), 3, 0);
  g->addWidget(seLinhasBuffer, 3, 1);
  g->addWidget(new QLabel(QStringLiteral("Linhas Pular")), 3, 2);
  g->addWidget(seLinhasPular, 3, 3);
  g->addWidget(cbControlePorta, 4, 0, 1, 2);
  g->addWidget(cbCortarPapel, 4, 2, 1, 2);
  g->addWidget(cbTraduzirTags, 5, 0, 1, 2);
  g->addWidget(cbIgnorarTags, 5, 2, 1, 2);
  g->addWidget(new QLabel(QStringLiteral("Arq.Log:")), 6, 0);
  auto* log = new QHBoxLayout;
  log->addWidget(edLog, 1);
  log->addWidget(btLog);
  g->addLayout(log, 6, 1, 1, 3);
  g->addWidget(new QLabel(QStringLiteral("Pag.codigo")), 7, 0);
  g->addWidget(cbxPagCodigo, 7, 1, 1, 2);
  g->addWidget(bAtivar, 7, 3);
  g->addWidget(btVisualizar, 8, 1, 1, 2);
  g->addWidget(btImprimirTeste, 8, 3);
  return gbConfiguracao;
}

QWidget* Panel4::buildSideGroups() {
  seBarrasLargura = spin("seBarrasLargura", 0, 5, 1);
  seBarrasAltura = spin("seBarrasAltura", 0, 255, 0);
  cbHRI = box("cbHRI", QStringLiteral("Exibe Numero"), false);
  seQRCodeTipo = spin("seQRCodeTipo", 1, 2, 2);
  seQRCodeLarguraModulo = spin("seQRCodeLarguraModulo", 1, 16, 4);
  seQRCodeErrorLevel = spin("seQRCodeErrorLevel", 0, 3, 0);
  seLogoKC1 = spin("seLogoKC1", 0, 126, 32);
  seLogoKC2 = spin("seLogoKC2", 0, 126, 32);
  seLogoFatorX = spin("seLogoFatorX", 1, 4, 4);
  seLogoFatorY = spin("seLogoFatorY", 1, 4, 4);
  seGavetaNum = spin("seGavetaNum", 1, 2, 1);
  seGavetaTempoON = spin("seGavetaTempoON", 50, 250, 50);
  seGavetaTempoOFF = spin("seGavetaTempoOFF", 50, 250, 200);
  cbGavetaSinalInvertido = box("cbGavetaSinalInvertido", QStringLiteral("Invertido"), false);

  auto* side = new QWidget;
  auto* grid = new QGridLayout(side);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->addWidget(group("gbBarras", QStringLiteral("Cod.Barras"),
                        {{QStringLiteral("Largura"), seBarrasLargura},
                         {QStringLiteral("Altura"), seBarrasAltura},
                         {QString(), cbHRI}}),
                  0, 0);
  grid->addWidget(group("gbQRCode", QStringLiteral("QRCode"),
                        {{QStringLiteral("Tipo"), seQRCodeTipo},
                         {QStringLiteral("Largura Mod."), seQRCodeLarguraModulo},
                         {QStringLiteral("ErrorLevel"), seQRCodeErrorLevel}}),
                  0, 1);
  grid->addWidget(group("gbLogo", QStringLiteral("LogoTipo"),
                        {{QStringLiteral("KC1"), seLogoKC1},
                         {QStringLiteral("KC2"), seLogoKC2},
                         {QStringLiteral("FatorX"), seLogoFatorX},
                         {QStringLiteral("FatorY"), seLogoFatorY}}),
                  1, 0);
  grid->addWidget(group("gbGaveta", QStringLiteral("Gaveta"),
                        {{QStringLiteral("Gaveta"), seGavetaNum},
                         {QStringLiteral("ON"), seGavetaTempoON},
                         {QStringLiteral("OFF"), seGavetaTempoOFF},
                         {QString(), cbGavetaSinalInvertido}}),
                  1, 1);
  return side;
}

void Panel4::connectHandlers() {
  pos::PosConfig& c = ctx_.posPrinter.config;
  connect(AdvGlowButton2, &QPushButton::clicked, this, &Panel4::fechar);
  connect(bAtivar, &QPushButton::clicked, this, &Panel4::AtivarImpressora);
  connect(btVisualizar, &QPushButton::clicked, this, &Panel4::visualizar);
  connect(btImprimirTeste, &QPushButton::clicked, this, &Panel4::imprimirTeste);
  connect(cbxModelo, &QComboBox::currentIndexChanged, this, &Panel4::modeloAlterado);
  connect(cbxPagCodigo, &QComboBox::currentIndexChanged, this, &Panel4::paginaAlterada);
  // A port is taken when a list entry is picked or the typed text is confirmed.
  connect(cbxPorta, &QComboBox::activated, this, &Panel4::portaAlterada);
  connect(cbxPorta->lineEdit(), &QLineEdit::editingFinished, this, &Panel4::portaAlterada);
  auto follow = [this](QCheckBox* b, bool& field) {
    connect(b, &QCheckBox::toggled, this, [&field](bool on) { field = on; });
  };
  follow(cbCortarPapel, c.CortaPapel);
  follow(cbControlePorta, c.ControlePorta);
  follow(cbTraduzirTags, c.TraduzirTags);
  follow(cbIgnorarTags, c.IgnorarTags);
  follow(cbHRI, c.barras.MostrarCodigo);
  follow(cbGavetaSinalInvertido, c.gaveta.SinalInvertido);
}

void Panel4::preencherListas() {
  QSignalBlocker a(cbxModelo), b(cbxPagCodigo), c(cbxPorta);
  cbxModelo->clear();
  for (std::string_view name : pos::modelNames())
    cbxModelo->addItem(QString::fromLatin1(name.data(), static_cast<int>(name.size())));
  cbxPagCodigo->clear();
  for (std::string_view name : pos::codePageNames())
    cbxPagCodigo->addItem(QString::fromLatin1(name.data(), static_cast<int>(name.size())));
  cbxPorta->clear();
  for (const std::string& port : pos::listPorts())
    cbxPorta->addItem(fromCp1252(port));
  mostrarModeloEPorta();
}

void Panel4::LerConfigImpressora() {
  std::string refusal;
  printer_.panel = printing::LerConfigImpressora(printer_.settingsFile, printer_.device, &refusal);
  mostrarValores(printer_.panel);
  mostrarEstado();
  if (!refusal.empty()) showError(window(), refusal);
}

void Panel4::mostrarValores(const printing::PosSettings& s) {
  // The device already follows the file (check boxes included): no handler needs to run.
  const QList<QWidget*> all = findChildren<QWidget*>();
  std::vector<std::unique_ptr<QSignalBlocker>> quiet;
  for (QWidget* w : all)
    quiet.push_back(std::make_unique<QSignalBlocker>(w));
  cbxModelo->setCurrentIndex(s.model);
  cbxPorta->setEditText(fromCp1252(s.port));
  seColunas->setValue(s.columns);
  seEspLinhas->setValue(s.lineSpacing);
  seLinhasBuffer->setValue(s.bufferLines);
  seLinhasPular->setValue(s.skipLines);
  cbCortarPapel->setChecked(s.cutPaper);
  cbControlePorta->setChecked(s.portControl);
  cbTraduzirTags->setChecked(s.translateTags);
  cbIgnorarTags->setChecked(s.ignoreTags);
  edLog->setText(fromCp1252(s.logFile));
  cbxPagCodigo->setCurrentIndex(s.codePage);
  seBarrasLargura->setValue(s.barWidth);
  seBarrasAltura->setValue(s.barHeight);
  cbHRI->setChecked(s.barDigits);
  seQRCodeTipo->setValue(s.qrType);
  seQRCodeLarguraModulo->setValue(s.qrModuleWidth);
  seQRCodeErrorLevel->setValue(s.qrErrorLevel);
  seLogoKC1->setValue(s.logoKc1);
  seLogoKC2->setValue(s.logoKc2);
  seLogoFatorX->setValue(s.logoFactorX);
  seLogoFatorY->setValue(s.logoFactorY);
  seGavetaNum->setValue(s.drawerNumber);
  seGavetaTempoON->setValue(s.drawerOnMs);
  seGavetaTempoOFF->setValue(s.drawerOffMs);
  cbGavetaSinalInvertido->setChecked(s.drawerInverted);
}

printing::PosSettings Panel4::valores() const {
  printing::PosSettings s;
  s.model = cbxModelo->currentIndex();
  s.port = toCp1252(cbxPorta->currentText());
  s.columns = seColunas->value();
  s.lineSpacing = seEspLinhas->value();
  s.bufferLines = seLinhasBuffer->value();
  s.skipLines = seLinhasPular->value();
  s.cutPaper = cbCortarPapel->isChecked();
  s.portControl = cbControlePorta->isChecked();
  s.translateTags = cbTraduzirTags->isChecked();
  s.ignoreTags = cbIgnorarTags->isChecked();
  s.logFile = toCp1252(edLog->text());
  s.codePage = cbxPagCodigo->currentIndex();
  s.barWidth = seBarrasLargura->value();
  s.barHeight = seBarrasAltura->value();
  s.barDigits = cbHRI->isChecked();
  s.qrType = seQRCodeTipo->value();
  s.qrModuleWidth = seQRCodeLarguraModulo->value();
  s.qrErrorLevel = seQRCodeErrorLevel->value();
  s.logoKc1 = seLogoKC1->value();
  s.logoKc2 = seLogoKC2->value();
  s.logoFactorX = seLogoFatorX->value();
  s.logoFactorY = seLogoFatorY->value();
  s.drawerNumber = seGavetaNum->value();
  s.drawerOnMs = seGavetaTempoON->value();
  s.drawerOffMs = seGavetaTempoOFF->value();
  s.drawerInverted = cbGavetaSinalInvertido->isChecked();
  return s;
}

void Panel4::portaAlterada() {
  try {
    ctx_.posPrinter.setPorta(toCp1252(cbxPorta->currentText()));
  } catch (const std::exception& e) {
    mostrarModeloEPorta();
    showError(window(), e.what());
    return;
  }
  mostrarModeloEPorta();
}

void Panel4::modeloAlterado(int index) {
  try {
    ctx_.posPrinter.setModelo(index);
  } catch (const std::exception& e) {
    mostrarModeloEPorta();
    showError(window(), e.what());
  }
}

void Panel4::paginaAlterada(int index) {
  try {
    ctx_.posPrinter.setPaginaDeCodigo(index);
  } catch (const std::exception& e) {
    QSignalBlocker quiet(cbxPagCodigo);
    cbxPagCodigo->setCurrentIndex(static_cast<int>(ctx_.posPrinter.config.paginaDeCodigo));
    showError(window(), e.what());
  }
}

void Panel4::mostrarModeloEPorta() {
  QSignalBlocker a(cbxModelo), b(cbxPorta);
  cbxModelo->setCurrentIndex(static_cast<int>(ctx_.posPrinter.config.modelo));
  cbxPorta->setEditText(fromCp1252(ctx_.posPrinter.porta()));
  mostrarEstado();
}

void Panel4::mostrarEstado() {
  const pos::PosPrinter& d = ctx_.posPrinter;
  btSerial->setVisible(d.portaSerial());
  btSerial->setEnabled(!d.ativo());
  bAtivar->setText(d.ativo() ? QStringLiteral("Desativar") : QStringLiteral("Ativar"));
}

void Panel4::AtivarImpressora() {
  QWidget* w = window();
  w->setEnabled(false);
  printer_.panel = valores();
  try {
    printing::AtivarImpressora(printer_);
  } catch (const std::exception& e) {
    w->setEnabled(true);
    mostrarModeloEPorta();
    showError(w, e.what());
    return;
  }
  w->setEnabled(true);
  mostrarModeloEPorta();
}

void Panel4::dispositivoEmUso(bool emUso) {
  for (QGroupBox* g : findChildren<QGroupBox*>())
    g->setEnabled(!emUso);
  if (!emUso) mostrarModeloEPorta();
}

void Panel4::mostrar() {
  QWidget* w = parentWidget();
  move(w->width() / 2 - width() / 2, w->height() / 2 - height() / 2);
  raise();
  show();
  importTimer_->setEnabled(false);
}

void Panel4::fechar() {
  hide();
  raise();
  importTimer_->setEnabled(true);
}

pos::PosConfig Panel4::configuracaoDoPainel() const {
  pos::PosPrinter scratch; // no port: nothing is opened
  printing::PosSettings s = valores();
  s.port.clear();
  printing::applyPanel(s, scratch);
  return scratch.config;
}

std::vector<std::string> Panel4::linhasVisualizacao() {
  const pos::PosConfig c = configuracaoDoPainel();
  const std::string numped = pedidoSelecionado ? pedidoSelecionado() : std::string();
  const bool conectado = conexaoPronta ? conexaoPronta() : ctx_.conexao.connected();
  if (numped.empty() || !conectado) return printing::testPrintLines(c);
  return printing::buildSlip(ctx_.conexao, numped, c.ColunasFonteNormal, c.modelo,
                             ctx_.clock.now());
}

void Panel4::visualizar() {
  try {
    const pos::PosConfig c = configuracaoDoPainel();
    SlipPreview preview(pos::layoutJob(linhasVisualizacao(), c), c.ColunasFonteNormal, window());
    preview.exec();
  } catch (const std::exception& e) {
    showError(window(), e.what());
  }
}

void Panel4::imprimirTeste() {
  if (!ctx_.posPrinter.ativo()) AtivarImpressora();
  if (!ctx_.posPrinter.ativo()) return; // the activation said why
  try {
    ctx_.posPrinter.buffer = printing::testPrintLines(ctx_.posPrinter.config);
    ctx_.posPrinter.imprimir();
  } catch (const std::exception& e) {
    showError(window(), e.what());
  }
}

} // namespace fv::gui
