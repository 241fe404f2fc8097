#pragma once
// TfrmDetalhes: the items of a received order (the audit copy) with the order's header
// values, opened from "Pedidos Originais".
#include "gui/TfrmModelo.h"
#include "platform/db/Query.h"

class QLabel;
class QPushButton;
class QTableView;

namespace fv::gui {

class QueryModel;

class TfrmDetalhes : public TfrmModelo {
  Q_OBJECT
public:
  TfrmDetalhes(AppContext& ctx, const db::Query& qryOriginal, QWidget* parent = nullptr);

  QLabel* lblCliente;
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
