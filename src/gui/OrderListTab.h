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
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTabWidget;
class QTableView;

namespace fv::gui {

class CloseUpComboBox;
class DateBox;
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
  // btnImprimir "Imprimir [F3]": the order of qryLista's current row (or the box that says
  // there is none), handed to imprimirPedido.
  void imprimir();
  // AdvGlowButton1 "    Diferenças": the differences report of the current search, in
  // the preview.
  void RelatorioDiferencas();
  // What the window gives: its print options, the check of its connection before every
  // use of the database (false: the database is away, nothing is done), and the printing
  // of an order on its worker thread.
  std::function<printing::PrintChoices()> printChoices;
  std::function<bool()> conexaoPronta;
  std::function<void(const printing::PedidoSolicitado&)> imprimirPedido;

  DateBox* d1;
  DateBox* d2;
  QLabel* lblDataInvalida; // "Data inválida" beside the dates while one of them is no date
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
  bool conexao() { return !conexaoPronta || conexaoPronta(); }
  // Both dates are dates; otherwise the first that is not takes the focus.
  bool datasValidas();
  // An action of the clerk that needs the database when it is away: a box says so.
  bool conexaoParaAcao();

  AppContext& ctx_;
  db::Query qryVendedores_;
  review::OrderList lista_;
  WindowDocumentFace face_;
};

} // namespace fv::gui
