#pragma once
// The "Lista de Pedidos" tab without its widgets: the order search over pedido
// ("Pedidos Processados", qryLista) and over its audit copy pedidotab ("Pedidos
// Originais", qryOriginal), their totals, row colours and grid columns.
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/text/Format.h"
#include "review/GridColumns.h"

#include <string>
#include <vector>

namespace fv::review {

// The filter controls of the tab.
struct OrderFilter {
  DateTime d1;                  // "Data Pedido:" first day
  DateTime d2;                  // last day
  std::string cliente;          // edtCliente as typed (Windows-1252; typing turns letters to
                                // capitals with upperCaseLogin of Login.h)
  bool filtrarVendedor = false; // CheckBox1 "Filtrar por Vendedor"
  std::string codfunc;          // codfunc of the current qryVendedores row, as text
  bool somentePedidos = false;  // CheckBox2 "SOMENTE PEDIDOS": leave out bonus orders
};

// d1 five days before today, d2 today (the window's start values).
OrderFilter initialFilter(DateTime hoje);

// The sellers of the drop-down DBLookupComboBox1 (codfunc, nome), ordered by name.
// Opens `qryVendedores` with its fixed statement; the window keeps it open.
void openSellers(db::Query& qryVendedores);

// Sales, bonus and grand totals under a grid.
struct OrderTotals {
  double vendas = 0;      // lblVendas / Label27 (navy)
  double bonificacao = 0; // lblBonificacao / Label28 (red)
  double total = 0;       // lblTotal / Label29 (bold)
};
// "##,##0.00" with the Brazilian separators: 1234.5 -> "1.234,50"; "0,00" before any search.
std::string formatTotal(double valor);

// How a grid row is painted: normal colours, red background with white text (bonus),
// black background with white text (blocked).
enum class RowColour { Normal, Vermelha, Preta };

// DBGrid1's columns over qryLista, and DBGrid2's (the first seven) over qryOriginal.
const std::vector<GridColumn>& processedOrderColumns();
const std::vector<GridColumn>& originalOrderColumns();

// The pop-up menu of DBGrid1, in order; an empty caption is the separator.
// "DESBLOQUEAR PEDIDO" -> DesbloquearPedido (Unblocking.h); "TRASFORMAR ORÇAMENTO EM
// PEDIDO" -> nothing; "IMPRIMIR" -> the print of btnImprimir. Double click or Enter:
// DBGrid1 prints the selected order, DBGrid2 opens the details window (DetailsQuery.h).
const std::vector<const char*>& processedOrdersMenu(); // UTF-8 captions

// The two lists. The window owns one for the life of the program; printing, the
// differences report, the details window and the unblocking read the current rows.
class OrderList {
public:
  explicit OrderList(db::Connection& conexao);

  db::Query qryLista;    // pedido, for DBGrid1
  db::Query qryOriginal; // pedidotab, for DBGrid2

  // btnPesquisar's click. Builds and opens both statements, computes both totals and
  // leaves both queries on their first row. Throws DbError (or ConversionError for a
  // seller code that is not a number) as the failing statement would: when the first
  // statement fails qryLista is closed (empty grid) and qryOriginal keeps its rows; when
  // the second fails qryOriginal is closed. Totals of a closed list read zero.
  void PesquisarPedidos(const OrderFilter& filtro);

  const OrderTotals& totaisProcessados() const { return totaisLista_; }
  const OrderTotals& totaisOriginais() const { return totaisOriginal_; }

  // Row colours: DBGrid1 paints a blocked order black (a blocked bonus order too) and a
  // bonus order red; DBGrid2 paints a bonus order red. recNo is 1-based; the current row
  // is kept.
  RowColour corProcessado(int64_t recNo);
  RowColour corOriginal(int64_t recNo);

private:
  db::Connection& conexao_;
  OrderTotals totaisLista_;
  OrderTotals totaisOriginal_;
};

// The colour rules on the current row of a query.
RowColour processedRowColour(const db::Query& qryLista);
RowColour originalRowColour(const db::Query& qryOriginal);

} // namespace fv::review
