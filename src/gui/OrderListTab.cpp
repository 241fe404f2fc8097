#include "gui/OrderListTab.h"

#include "gui/DateBox.h"
#include "gui/MessageBoxes.h"
#include "gui/QtText.h"
#include "gui/QueryModel.h"
#include "gui/TLogin.h"
#include "gui/TfrmDetalhes.h"
#include "gui/Widgets.h"
#include "platform/text/Cp1252.h"
#include "printing/CutTexts.h"
#include "printing/PagePrinter.h"
#include "review/DetailsQuery.h"
#include "review/LoginRules.h"
#include "review/RelatorioDiferencas.h"
#include "review/Unblocking.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>

namespace fv::gui {

namespace {

QDate toQDate(const DateTime& d) {
  return QDate(d.year, d.month, d.day);
}
DateTime fromQDate(const QDate& d) {
  return DateTime{d.year(), d.month(), d.day()};
}

DateBox* dateEdit(const char* name) {
  auto* edit = new DateBox;
  edit->setObjectName(QLatin1String(name));
  return edit;
}

QLabel* totalValue(const char* name, const char* style) {
  auto* label = new QLabel(QStringLiteral("0,00"));
  label->setObjectName(QLatin1String(name));
  label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  label->setMinimumWidth(90);
  label->setStyleSheet(QLatin1String(style));
  return label;
}

// Runs f when the model's rows change, whatever happens inside.
template <typename F> void changingRows(QueryModel* a, QueryModel* b, F&& f) {
  a->aboutToChange();
  b->aboutToChange();
  struct Done {
    QueryModel *a, *b;
    ~Done() {
      a->changed();
      b->changed();
    }
  } done{a, b};
  f();
}

} // namespace

OrderListTab::OrderListTab(AppContext& ctx, QWidget* parent)
    : QWidget(parent), ctx_(ctx), qryVendedores_(ctx.conexao, "qryVendedores"), lista_(ctx.conexao),
      face_(this) {
  modelLista = new QueryModel(
      lista_.qryLista, review::processedOrderColumns(),
      [this](int64_t recNo) { return lista_.corProcessado(recNo); }, this);
  modelOriginal = new QueryModel(
      lista_.qryOriginal, review::originalOrderColumns(),
      [this](int64_t recNo) { return lista_.corOriginal(recNo); }, this);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);
  layout->setSpacing(4);
  layout->addWidget(buildFilters());
  PageControl2 = new QTabWidget;
  PageControl2->setObjectName(QStringLiteral("PageControl2"));
  PageControl2->addTab(buildGridPage(DBGrid1, modelLista, lblVendas, lblBonificacao, lblTotal),
                       QStringLiteral("Pedidos Processados"));
  PageControl2->addTab(buildGridPage(DBGrid2, modelOriginal, Label27, Label28, Label29),
                       QStringLiteral("Pedidos Originais"));
  DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
  DBGrid2->setObjectName(QStringLiteral("DBGrid2"));
  lblVendas->setObjectName(QStringLiteral("lblVendas"));
  lblBonificacao->setObjectName(QStringLiteral("lblBonificacao"));
  lblTotal->setObjectName(QStringLiteral("lblTotal"));
  Label27->setObjectName(QStringLiteral("Label27"));
  Label28->setObjectName(QStringLiteral("Label28"));
  Label29->setObjectName(QStringLiteral("Label29"));
  layout->addWidget(PageControl2, 1);

  // Pop-up menu of "Pedidos Processados".
  menuDBGrid1 = new QMenu(this);
  for (const char* caption : review::processedOrdersMenu()) {
    QString text = QString::fromUtf8(caption);
    if (text.isEmpty()) {
      menuDBGrid1->addSeparator();
      continue;
    }
    QAction* action = menuDBGrid1->addAction(text);
    if (text == QLatin1String("DESBLOQUEAR PEDIDO"))
      connect(action, &QAction::triggered, this, &OrderListTab::DesbloquearPedido);
    else if (text == QLatin1String("IMPRIMIR"))
      connect(action, &QAction::triggered, this, &OrderListTab::imprimir);
  }
  DBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(DBGrid1, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& pos) { menuDBGrid1->popup(DBGrid1->viewport()->mapToGlobal(pos)); });

  // Double click or Enter: DBGrid1 prints, DBGrid2 opens the details.
  connect(DBGrid1, &QAbstractItemView::doubleClicked, btnImprimir, &QPushButton::click);
  connect(DBGrid2, &QAbstractItemView::doubleClicked, this, &OrderListTab::abrirDetalhes);
  DBGrid1->installEventFilter(this);
  DBGrid2->installEventFilter(this);
}

OrderListTab::~OrderListTab() = default;

QWidget* OrderListTab::buildFilters() {
  auto* box = new QFrame;
  box->setFrameShape(QFrame::StyledPanel);
  auto* grid = new QGridLayout(box);
  grid->setContentsMargins(6, 4, 6, 4);
  grid->setHorizontalSpacing(6);
  grid->setVerticalSpacing(3);

  d1 = dateEdit("d1");
  d2 = dateEdit("d2");
  edtCliente = new QLineEdit;
  edtCliente->setObjectName(QStringLiteral("edtCliente"));
  DBLookupComboBox1 = new CloseUpComboBox;
  DBLookupComboBox1->setObjectName(QStringLiteral("DBLookupComboBox1"));
  DBLookupComboBox1->setMinimumWidth(190);
  CheckBox1 = new QCheckBox(QStringLiteral("Filtrar por Vendedor"));
  CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
  CheckBox2 = new QCheckBox(QStringLiteral("SOMENTE PEDIDOS"));
  CheckBox2->setObjectName(QStringLiteral("CheckBox2"));
  btnPesquisar = new QPushButton(QStringLiteral("Pesquisar [F5]"));
  btnPesquisar->setObjectName(QStringLiteral("btnPesquisar"));
  btnImprimir = new QPushButton(QStringLiteral("Imprimir [F3]"));
  btnImprimir->setObjectName(QStringLiteral("btnImprimir"));
  AdvGlowButton1 = new QPushButton(QStringLiteral("    Diferenças"));
  AdvGlowButton1->setObjectName(QStringLiteral("AdvGlowButton1"));

  d1->setMinimumWidth(100);
  d2->setMinimumWidth(100);
  lblDataInvalida = new QLabel(QStringLiteral("Data inválida"));
  lblDataInvalida->setObjectName(QStringLiteral("lblDataInvalida"));
  lblDataInvalida->setStyleSheet(QStringLiteral("color:red;font-weight:bold"));
  lblDataInvalida->hide();
  auto* dates = new QHBoxLayout;
  dates->setSpacing(4);
  dates->addWidget(d1);
  dates->addWidget(new QLabel(QStringLiteral("a")));
  dates->addWidget(d2);
  dates->addWidget(lblDataInvalida);
  auto* checks = new QHBoxLayout;
  checks->setSpacing(12);
  checks->addWidget(CheckBox1);
  checks->addWidget(CheckBox2);
  checks->addStretch(1);
  grid->addWidget(new QLabel(QStringLiteral("Data Pedido:")), 0, 0);
  grid->addLayout(dates, 0, 1);
  grid->addWidget(new QLabel(QStringLiteral("Cliente/Pedido/Pedido Externo")), 0, 2);
  grid->addWidget(edtCliente, 0, 3);
  grid->addWidget(btnPesquisar, 0, 4);
  grid->addWidget(new QLabel(QStringLiteral("Vendedor:")), 1, 0);
  grid->addWidget(DBLookupComboBox1, 1, 1);
  grid->addLayout(checks, 1, 2, 1, 2);
  grid->addWidget(btnImprimir, 1, 4);
  grid->addWidget(AdvGlowButton1, 0, 5, 2, 1);
  AdvGlowButton1->setMinimumHeight(44);
  grid->setColumnStretch(3, 1);

  connect(btnPesquisar, &QPushButton::clicked, this, &OrderListTab::PesquisarPedidos);
  connect(btnImprimir, &QPushButton::clicked, this, &OrderListTab::imprimir);
  connect(AdvGlowButton1, &QPushButton::clicked, this, &OrderListTab::RelatorioDiferencas);
  for (DateBox* edit : {d1, d2})
    connect(edit, &DateBox::validadeMudou, this,
            [this] { lblDataInvalida->setVisible(!d1->valida() || !d2->valida()); });
  // A day picked in either calendar (queued: the edit takes the day first).
  for (QDateEdit* edit : {d1, d2}) {
    connect(edit->calendarWidget(), &QCalendarWidget::clicked, this,
            &OrderListTab::PesquisarPedidos, Qt::QueuedConnection);
    connect(edit->calendarWidget(), &QCalendarWidget::activated, this,
            &OrderListTab::PesquisarPedidos, Qt::QueuedConnection);
  }
  // Typed letters turn to capitals; every change searches.
  connect(edtCliente, &QLineEdit::textChanged, this, [this](const QString& text) {
    QString upper = fromCp1252(review::upperCaseLogin(toCp1252(text)));
    if (upper != text) {
      int cursor = edtCliente->cursorPosition();
      edtCliente->setText(upper); // searches through this same signal
      edtCliente->setCursorPosition(cursor);
      return;
    }
    PesquisarPedidos();
  });
  connect(DBLookupComboBox1, &QComboBox::activated, this, [this](int index) {
    if (qryVendedores_.active())
      qryVendedores_.locate("nome", toCp1252(DBLookupComboBox1->itemText(index)));
  });
  connect(DBLookupComboBox1, &CloseUpComboBox::closedUp, this, &OrderListTab::PesquisarPedidos);
  connect(CheckBox1, &QCheckBox::clicked, this, &OrderListTab::PesquisarPedidos);
  connect(CheckBox2, &QCheckBox::clicked, this, &OrderListTab::PesquisarPedidos);
  return box;
}

QWidget* OrderListTab::buildGridPage(QTableView*& grid, QueryModel* model, QLabel*& vendas,
                                     QLabel*& bonificacao, QLabel*& total) {
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(2, 2, 2, 2);
  layout->setSpacing(2);
  grid = new DataGrid;
  setUpGrid(grid, model);
  layout->addWidget(grid, 1);

  auto* totals = new QFrame;
  totals->setFrameShape(QFrame::StyledPanel);
  auto* row = new QHBoxLayout(totals);
  row->setContentsMargins(6, 2, 6, 2);
  vendas = totalValue("vendas", "color:#000080");
  bonificacao = totalValue("bonificacao", "color:red");
  total = totalValue("total", "font-weight:bold");
  row->addWidget(new QLabel(QStringLiteral("Total da Venda......:")));
  row->addWidget(vendas);
  row->addSpacing(20);
  row->addWidget(new QLabel(QStringLiteral("Total de Bonificação:")));
  row->addWidget(bonificacao);
  row->addSpacing(20);
  row->addWidget(new QLabel(QStringLiteral("Total de Total........:")));
  row->addWidget(total);
  row->addStretch(1);
  layout->addWidget(totals);
  return page;
}

void OrderListTab::iniciar() {
  PageControl2->setCurrentIndex(0);
  review::OrderFilter inicial = review::initialFilter(ctx_.clock.now());
  d1->setDate(toQDate(inicial.d1));
  d2->setDate(toQDate(inicial.d2));
}

void OrderListTab::carregarVendedores() {
  DBLookupComboBox1->clear();
  if (!qryVendedores_.active()) return;
  int64_t keep = qryVendedores_.recNo();
  for (qryVendedores_.first(); !qryVendedores_.eof(); qryVendedores_.next())
    DBLookupComboBox1->addItem(fromCp1252(qryVendedores_.text("nome")));
  qryVendedores_.moveTo(keep);
  DBLookupComboBox1->setCurrentIndex(-1); // nothing shown until a seller is picked
}

review::OrderFilter OrderListTab::filtro() const {
  review::OrderFilter f;
  f.d1 = fromQDate(d1->date());
  f.d2 = fromQDate(d2->date());
  f.cliente = toCp1252(edtCliente->text());
  f.filtrarVendedor = CheckBox1->isChecked();
  if (qryVendedores_.active() && !qryVendedores_.eof()) f.codfunc = qryVendedores_.text("codfunc");
  f.somentePedidos = CheckBox2->isChecked();
  return f;
}

namespace {

// The numped of a list's current row, or empty.
std::string currentOrder(const db::Query& q) {
  return q.active() && q.recordCount() > 0 ? q.text("numped") : std::string();
}

// After a search the list stays on the order the user had selected when it is still
// listed; otherwise on the first row.
void backTo(db::Query& q, const std::string& numped) {
  if (!numped.empty() && q.active() && !q.locate("numped", numped)) q.first();
}

} // namespace

bool OrderListTab::datasValidas() {
  for (DateBox* d : {d1, d2})
    if (!d->valida()) {
      d->setFocus(Qt::OtherFocusReason);
      return false;
    }
  return true;
}

void OrderListTab::pesquisarOuFalhar() {
  // A date that is none is in red with "Data inválida" beside it: no search until it is
  // corrected. The database away: the status bar says so; the lists stay.
  if (!datasValidas() || !conexao()) return;
  review::OrderFilter f = filtro();
  const std::string lista = currentOrder(lista_.qryLista);
  const std::string original = currentOrder(lista_.qryOriginal);
  try {
    changingRows(modelLista, modelOriginal, [&] {
      lista_.PesquisarPedidos(f);
      backTo(lista_.qryLista, lista);
      backTo(lista_.qryOriginal, original);
    });
  } catch (...) {
    showTotals();
    throw;
  }
  showTotals();
  selectCurrentRow(DBGrid1, modelLista);
  selectCurrentRow(DBGrid2, modelOriginal);
}

void OrderListTab::PesquisarPedidos() {
  try {
    pesquisarOuFalhar();
  } catch (const std::exception& e) {
    showError(window(), e.what());
  }
}

void OrderListTab::showTotals() {
  auto show = [](const review::OrderTotals& t, QLabel* v, QLabel* b, QLabel* g) {
    v->setText(fromCp1252(review::formatTotal(t.vendas)));
    b->setText(fromCp1252(review::formatTotal(t.bonificacao)));
    g->setText(fromCp1252(review::formatTotal(t.total)));
  };
  show(lista_.totaisProcessados(), lblVendas, lblBonificacao, lblTotal);
  show(lista_.totaisOriginais(), Label27, Label28, Label29);
}

bool OrderListTab::conexaoParaAcao() {
  if (conexao()) return true;
  showDatabaseAway(window());
  return false;
}

void OrderListTab::DesbloquearPedido() {
  db::Query& q = lista_.qryLista;
  if (!q.active() || q.recordCount() == 0) return; // no order to unblock
  if (!conexaoParaAcao()) return;
  try {
    if (auto aviso = review::DesbloquearPedido(q)) {
      showMessage(window(), *aviso);
      return;
    }
  } catch (const std::exception& e) {
    showError(window(), e.what());
    return;
  }
  {
    // The order is fixed now: whatever the list does while the login is open (a timer
    // hides the window, a search runs), the unblock goes to this one.
    TLogin login(ctx_, q, {q.text("numped"), q.text("NumPedExt"), q.text("cliente")}, window());
    login.conexaoPronta = conexaoPronta;
    login.exec();
  }
  // The login may have refreshed the list: the grid takes its rows again, on the order.
  modelLista->aboutToChange();
  modelLista->changed();
  selectCurrentRow(DBGrid1, modelLista);
}

void OrderListTab::abrirDetalhes() {
  db::Query& q = lista_.qryOriginal;
  if (!q.active() || q.recordCount() == 0) return; // no received order to show
  if (!conexaoParaAcao()) return;
  review::DetailsHeader pedido;
  try {
    pedido = review::readDetailsHeader(q); // the window keeps this order, whatever the list does
  } catch (const std::exception& e) {
    showError(window(), e.what());
    return;
  }
  TfrmDetalhes detalhes(ctx_, pedido, window());
  detalhes.exec();
}

void OrderListTab::imprimir() {
  std::optional<printing::PedidoSolicitado> pedido;
  try {
    pedido = printing::pedidoParaImprimir(ctx_, lista_.qryLista);
  } catch (const std::exception& e) {
    showError(window(), e.what());
    return;
  }
  if (pedido && imprimirPedido) imprimirPedido(*pedido);
}

void OrderListTab::RelatorioDiferencas() {
  if (!datasValidas() || !conexaoParaAcao()) return;
  report::Document documento;
  try {
    changingRows(modelLista, modelOriginal, [&] {
      review::RelatorioDiferencas(ctx_.conexao, lista_, filtro(), ctx_.clock.now(), documento);
    });
    showTotals();
    selectCurrentRow(DBGrid1, modelLista);
    selectCurrentRow(DBGrid2, modelOriginal);
  } catch (const std::exception& e) {
    showTotals();
    showError(window(), e.what());
    return;
  }
  printing::logCutTexts(ctx_, documento);
  face_.preview(documento, printing::choosePagePrinter(ctx_.settings, report::TextKeywords::Other,
                                                       report::PrinterMode::EpsonText));
}

bool OrderListTab::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
      if (watched == DBGrid1) {
        btnImprimir->click();
        return true;
      }
      if (watched == DBGrid2) {
        abrirDetalhes();
        return true;
      }
    }
  }
  return QWidget::eventFilter(watched, event);
}

} // namespace fv::gui
