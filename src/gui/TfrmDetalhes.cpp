#include "gui/TfrmDetalhes.h"

#include "gui/MessageBoxes.h"
#include "gui/QtText.h"
#include "gui/QueryModel.h"
#include "gui/Widgets.h"
#include "review/DetailsQuery.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QTableView>
#include <QVBoxLayout>

namespace fv::gui {

namespace {

// Value labels take widths of their own, not their texts', so the captions stand in the
// same place for every order.
template <typename Label> Label* valueLabel(const char* name, const char* color) {
  auto* label = new Label;
  label->setObjectName(QLatin1String(name));
  label->setStyleSheet(QStringLiteral("color:%1;font-weight:bold").arg(QLatin1String(color)));
  return label;
}

constexpr int kValorDireita = 100; // "BONIFICAÇÃO" in bold

} // namespace

TfrmDetalhes::TfrmDetalhes(AppContext& ctx, const review::DetailsHeader& c, QWidget* parent)
    : TfrmModelo(ctx, parent), qryItens(ctx.conexao, "qryItens") {
  setWindowTitle(QString::fromUtf8(review::kTituloDetalhes));
  setFixedWidth(670);
  Panel1->setFixedHeight(46);

  auto* top = new QGridLayout(Panel1);
  top->setContentsMargins(8, 2, 8, 2);
  top->setVerticalSpacing(0);
  lblCliente = valueLabel<ElidedLabel>("lblCliente", "#000080");
  lblValor = valueLabel<QLabel>("lblValor", "#000080");
  lblData = valueLabel<QLabel>("lblData", "#000080");
  lblTipo = valueLabel<QLabel>("lblTipo", "red");
  lblTipo->setFixedWidth(kValorDireita);
  lblPedido = valueLabel<QLabel>("lblPedido", "#000080");
  lblPedido->setFixedWidth(kValorDireita);
  lblExterno = valueLabel<QLabel>("lblExterno", "#000080");
  lblExterno->setFixedWidth(kValorDireita);
  top->addWidget(new QLabel(QStringLiteral("CLIENTE:")), 0, 0);
  top->addWidget(lblCliente, 0, 1);
  top->addWidget(new QLabel(QStringLiteral("VALOR..:")), 1, 0);
  top->addWidget(lblValor, 1, 1);
  top->addWidget(new QLabel(QStringLiteral("DATA...:")), 2, 0);
  top->addWidget(lblData, 2, 1);
  top->addWidget(new QLabel(QStringLiteral("TIPO.....:")), 0, 2);
  top->addWidget(lblTipo, 0, 3);
  top->addWidget(new QLabel(QStringLiteral("PEDIDO..:")), 1, 2);
  top->addWidget(lblPedido, 1, 3);
  top->addWidget(new QLabel(QStringLiteral("EXTERNO:")), 2, 2);
  top->addWidget(lblExterno, 2, 3);
  btnSair = new QPushButton(QString::fromUtf8(review::kBotaoSairDetalhes));
  btnSair->setObjectName(QStringLiteral("btnSair"));
  btnSair->setToolTip(QString::fromUtf8(review::kBotaoSairDetalhes));
  btnSair->setAutoDefault(false);
  top->addWidget(btnSair, 0, 5, 3, 1);
  top->setColumnStretch(1, 1); // the customer's name takes what the others leave
  connect(btnSair, &QPushButton::clicked, this, &QDialog::accept);
  auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), this);
  connect(f1, &QShortcut::activated, btnSair, &QPushButton::click);

  model_ = new QueryModel(qryItens, review::detailsItemColumns(), {}, this);
  DBGrid1 = new DataGrid;
  DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
  DBGrid1->setShowGrid(true);
  setUpGrid(DBGrid1, model_);
  auto* client = new QVBoxLayout(Panel2);
  client->setContentsMargins(2, 2, 2, 2);
  client->addWidget(DBGrid1);

  if (!iniciarModelo()) return;
  try {
    model_->aboutToChange();
    review::openDetailsItems(qryItens, c.pedido);
    model_->changed();
    lblCliente->setFullText(fromCp1252(c.cliente));
    lblValor->setText(fromCp1252(c.valor));
    lblData->setText(fromCp1252(c.data));
    lblTipo->setText(fromCp1252(c.tipo));
    lblPedido->setText(fromCp1252(c.pedido));
    lblExterno->setText(fromCp1252(c.externo));
    selectCurrentRow(DBGrid1, model_);
  } catch (const std::exception& e) {
    model_->changed();
    showError(this, e.what());
  }
}

} // namespace fv::gui
