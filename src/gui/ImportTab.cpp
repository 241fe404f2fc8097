#include "gui/ImportTab.h"

#include "gui/GuiObserver.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>
#include <cstring>

namespace fv::gui {

namespace {

// Long lines wrap inside the box: nothing needs a sideways scroll to be read. The log's
// lines break between words; a list of files' paths, which have none, at the box's edge.
QPlainTextEdit* readOnlyMemo(const char* name, QTextOption::WrapMode wrap) {
  auto* memo = new QPlainTextEdit;
  memo->setObjectName(QLatin1String(name));
  memo->setReadOnly(true);
  memo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  memo->setWordWrapMode(wrap);
  memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  return memo;
}

QLabel* runLabel(const char* name) {
  auto* label = new QLabel;
  label->setObjectName(QLatin1String(name));
  label->setTextInteractionFlags(Qt::TextSelectableByMouse);
  label->setMinimumWidth(10);
  return label;
}

// A panel with a title bar over its list, as the file panels have.
QWidget* panel(const QString& title, QWidget* content) {
  auto* box = new QWidget;
  auto* layout = new QVBoxLayout(box);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  auto* bar = new QLabel(title);
  bar->setAlignment(Qt::AlignCenter);
  bar->setStyleSheet(QStringLiteral("background:#000080;color:white;font-weight:bold;padding:2px"));
  layout->addWidget(bar);
  layout->addWidget(content);
  return box;
}

} // namespace

ImportTab::ImportTab(QWidget* parent) : QWidget(parent) {
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(6, 6, 6, 6);
  layout->setSpacing(8);
  layout->addWidget(buildExport());
  layout->addWidget(buildImport(), 1);
  // The check boxes stand as close as their text and box allow: the export's 21 fit the
  // form's height with room for the accents over capitals.
  const int linha =
      std::max(fontMetrics().height(), style()->pixelMetric(QStyle::PM_IndicatorHeight)) + 2;
  for (QCheckBox* check : findChildren<QCheckBox*>())
    check->setFixedHeight(linha);
}

QWidget* ImportTab::buildExport() {
  auto* box = new QGroupBox(QStringLiteral("Exportação"));
  box->setFixedWidth(250);
  auto* layout = new QVBoxLayout(box);
  layout->setSpacing(0);
  layout->setContentsMargins(6, 4, 6, 6);

  // One column in tag order, except that "09" stands above "08".
  std::vector<const ExportBox*> ordem;
  for (const auto& c : exportBoxes())
    ordem.push_back(&c);
  auto pos = [&](const char* tag) {
    return std::find_if(ordem.begin(), ordem.end(),
                        [tag](const ExportBox* c) { return std::strcmp(c->tag, tag) == 0; });
  };
  if (auto i08 = pos("08"), i09 = pos("09"); i08 != ordem.end() && i09 != ordem.end())
    std::iter_swap(i08, i09);

  for (const ExportBox* c : ordem) {
    auto* check = new QCheckBox(QString::fromUtf8(c->legenda));
    check->setObjectName(QLatin1String(c->nome));
    check->setChecked(c->marcadaAoIniciar);
    check->setEnabled(c->habilitada);
    layout->addWidget(check);
    caixas.emplace_back(c, check);
  }
  layout->addSpacing(6);
  btnExportacao = new QPushButton(QStringLiteral("Exportar"));
  btnExportacao->setObjectName(QStringLiteral("btnExportacao"));
  btnExportacao->setMinimumHeight(28);
  layout->addWidget(btnExportacao);
  Label16 = runLabel("Label16");
  Label16->setWordWrap(true);
  Label16->setStyleSheet(QStringLiteral("color:red;font-weight:bold"));
  layout->addWidget(Label16);
  layout->addStretch(1);
  return box;
}

QWidget* ImportTab::buildImport() {
  auto* area = new QWidget;
  auto* grid = new QGridLayout(area);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setHorizontalSpacing(8);
  grid->setVerticalSpacing(4);

  // Run button, audit-only switch and the record types the import reads.
  auto* runBox = new QGroupBox(QStringLiteral("Importação"));
  auto* runLayout = new QGridLayout(runBox);
  runLayout->setContentsMargins(6, 4, 6, 4);
  runLayout->setVerticalSpacing(0);
  btnImportacao = new QPushButton(QStringLiteral("Importar"));
  btnImportacao->setObjectName(QStringLiteral("btnImportacao"));
  btnImportacao->setMinimumHeight(28);
  chkAuditoria = new QCheckBox(QStringLiteral("Somente Auditoria"));
  chkAuditoria->setObjectName(QStringLiteral("chkAuditoria"));
  runLayout->addWidget(btnImportacao, 0, 0, 1, 2);
  runLayout->addWidget(chkAuditoria, 1, 0, 1, 2);
  btnQuarentena = new QPushButton(QStringLiteral("ARQUIVOS COM ERRO"));
  btnQuarentena->setObjectName(QStringLiteral("btnQuarentena"));
  btnQuarentena->setToolTip(
      QStringLiteral("Arquivos de pedidos que falharam: o erro de cada um e o reenvio"));
  int row = 2;
  for (const char* tipo : {"16 - Pedido", "17 - Itens Pedidos", "14 - Visita sem Venda"}) {
    auto* check = new QCheckBox(QString::fromUtf8(tipo));
    check->setChecked(true);
    check->setEnabled(false); // shows what the import reads; not a choice
    runLayout->addWidget(check, row++, 0, 1, 2);
  }
  runLayout->addWidget(btnQuarentena, row++, 0, 1, 2);
  grid->addWidget(runBox, 0, 0);

  // Print options.
  auto* printBox = new QGroupBox(QStringLiteral("Impressão"));
  auto* printLayout = new QVBoxLayout(printBox);
  printLayout->setContentsMargins(6, 4, 6, 4);
  printLayout->setSpacing(2);
  cbImprimir = new QCheckBox(QStringLiteral("Imprimir Pedido"));
  cbImprimir->setObjectName(QStringLiteral("cbImprimir"));
  cbTipoImpressora = new QCheckBox(QStringLiteral("Impressora Jato de Tinta/Laser"));
  cbTipoImpressora->setObjectName(QStringLiteral("cbTipoImpressora"));
  AdvGlowButton3 = new QPushButton(QStringLiteral("CONFIGURAÇÃO IMPRESSORA"));
  AdvGlowButton3->setObjectName(QStringLiteral("AdvGlowButton3"));
  printLayout->addWidget(cbImprimir);
  printLayout->addWidget(cbTipoImpressora);
  printLayout->addWidget(AdvGlowButton3);
  printLayout->addStretch(1);
  grid->addWidget(printBox, 0, 1);

  // Run labels.
  auto* labels = new QVBoxLayout;
  labels->setSpacing(1);
  Label15 = runLabel("Label15");
  Label17 = runLabel("Label17");
  Label18 = runLabel("Label18");
  Label19 = runLabel("Label19");
  Label50 = runLabel("Label50");
  Label15->setStyleSheet(QStringLiteral("color:red;font-weight:bold"));
  Label17->setStyleSheet(QStringLiteral("color:#000080;font-weight:bold"));
  lblUltimoErro = runLabel("lblUltimoErro");
  lblUltimoErro->setStyleSheet(QStringLiteral("color:red;font-weight:bold"));
  lblUltimoErro->setWordWrap(true); // a long path must not push the date out of sight
  lblUltimoErro->hide();
  for (QLabel* l : {Label15, Label17, lblUltimoErro, Label18, Label19, Label50})
    labels->addWidget(l);
  grid->addLayout(labels, 1, 0, 1, 2);

  // File panels.
  memLista = readOnlyMemo("memLista", QTextOption::WrapAnywhere);
  Memo4 = readOnlyMemo("Memo4", QTextOption::WrapAnywhere);
  grid->addWidget(panel(QStringLiteral("ARQUIVOS PENDENTES"), memLista), 2, 0);
  grid->addWidget(panel(QStringLiteral("ARQUIVOS PROCESSADOS"), Memo4), 2, 1);

  // The log and the orders of the current import.
  Memo1 = readOnlyMemo("Memo1", QTextOption::WrapAtWordBoundaryOrAnywhere);
  Memo1->setMaximumBlockCount(GuiObserver::kMemo1MaxLines);
  Memo3 = readOnlyMemo("Memo3", QTextOption::WrapAnywhere);
  auto* ordersBox = new QWidget;
  auto* ordersLayout = new QVBoxLayout(ordersBox);
  ordersLayout->setContentsMargins(0, 0, 0, 0);
  ordersLayout->setSpacing(1);
  ordersLayout->addWidget(new QLabel(QStringLiteral("Pedidos Importados:")));
  ordersLayout->addWidget(Memo3);
  grid->addWidget(Memo1, 3, 0);
  grid->addWidget(ordersBox, 3, 1);

  grid->setColumnStretch(0, 3);
  grid->setColumnStretch(1, 2);
  grid->setRowStretch(2, 1);
  grid->setRowStretch(3, 1);
  return area;
}

ExportSelection ImportTab::selecaoExportacao() const {
  ExportSelection s = ExportSelection::nenhuma();
  for (const auto& [c, check] : caixas)
    s.marcar(c->tag, check->isChecked());
  return s;
}

QCheckBox* ImportTab::caixa(const char* tag) const {
  for (const auto& [c, check] : caixas)
    if (std::strcmp(c->tag, tag) == 0) return check;
  return nullptr;
}

} // namespace fv::gui
