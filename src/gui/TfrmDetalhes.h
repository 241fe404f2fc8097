#pragma once
// TfrmDetalhes: the items of a received order (the audit copy) with the order's header
// values, opened from "Pedidos Originais".
#include "gui/TfrmModelo.h"
#include "platform/db/Query.h"
#include "review/DetailsQuery.h"

class QLabel;
class QPushButton;
class QTableView;

namespace fv::gui {

class ElidedLabel;
class QueryModel;

class TfrmDetalhes : public TfrmModelo {
  Q_OBJECT
public:
  // `pedido`: the received order's header values, read from its row when it was asked for.
  TfrmDetalhes(AppContext& ctx, const review::DetailsHeader& pedido, QWidget* parent = nullptr);

  ElidedLabel* lblCliente; // a long name ends in "…", whole in its hint
  QLabel* lblValor;
  QLabel* lblData;
  QLabel* lblTipo;
  QLabel* lblPedido;
  QLabel* lblExterno;
  QPushButton* btnSair;
  QTableView* DBGrid1;
  db::Query qryItens;

private:
  QueryModel* model_;
};

} // namespace fv::gui
