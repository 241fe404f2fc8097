#pragma once
// The "Lista de Pedidos" tab: the search filters, "Pedidos Processados" (DBGrid1 over
// qryLista) and "Pedidos Originais" (DBGrid2 over qryOriginal) with their totals, the
// pop-up menu of DBGrid1, the details window and the unblocking.
#include "app/AppContext.h"
#include "gui/WindowDocumentFace.h"
#include "printing/PrintDispatch.h"
#include "review/OrderList.h"

#include <QWidget>

#include <functional>

class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTabWidget;
class QTableView;

namespace fv::gui {

class CloseUpComboBox;
class QueryModel;

class OrderListTab : public QWidget {
  Q_OBJECT
public:
  OrderListTab(AppContext& ctx, QWidget* parent = nullptr);
  ~OrderListTab() override;

  // Window creation: the first inner page and the start dates.
  void iniciar();
  // Fills the seller drop-down from qryVendedores (opened by the window).
  void carregarVendedores();
  db::Query& qryVendedores() { return qryVendedores_; }
  review::OrderList& lista() { return lista_; }

  // btnPesquisar's click: a failing statement goes to the error box.
  void PesquisarPedidos();
  // The same search for a run that ends on its error (the import's refresh).
  void pesquisarOuFalhar();
  review::OrderFilter filtro() const;

  // "DESBLOQUEAR PEDIDO" on the current row of "Pedidos Processados".
  void DesbloquearPedido();
  // The details window of the current row of "Pedidos Originais".
  void abrirDetalhes();
  // btnImprimir "Imprimir [F3]": ImprimirDocumento on the current row of qryLista, with
  // the print options the window gives (printChoices).
  void imprimir();
  // AdvGlowButton1 "    Diferenças": the differences report of the current search, in
  // the preview.
  void RelatorioDiferencas();
  std::function<printing::PrintChoices()> printChoices;

  QDateEdit* d1;
  QDateEdit* d2;
  QLineEdit* edtCliente;
  CloseUpComboBox* DBLookupComboBox1;
  QCheckBox* CheckBox1; // "Filtrar por Vendedor"
  QCheckBox* CheckBox2; // "SOMENTE PEDIDOS"
  QPushButton* btnPesquisar;
  QPushButton* btnImprimir;
  QPushButton* AdvGlowButton1; // "    Diferenças"
  QTabWidget* PageControl2;
  QTableView* DBGrid1;
  QTableView* DBGrid2;
  QMenu* menuDBGrid1;
  QLabel* lblVendas;
  QLabel* lblBonificacao;
  QLabel* lblTotal;
  QLabel* Label27;
  QLabel* Label28;
  QLabel* Label29;
  QueryModel* modelLista;
  QueryModel* modelOriginal;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  QWidget* buildFilters();
  QWidget* buildGridPage(QTableView*& grid, QueryModel* model, QLabel*& vendas,
                         QLabel*& bonificacao, QLabel*& total);
  void showTotals();

  AppContext& ctx_;
  db::Query qryVendedores_;
  review::OrderList lista_;
  WindowDocumentFace face_;
};

} // namespace fv::gui
