#include "platform/text/Cp1252.h"
#include "platform/text/Format.h"
#include "printing/DeliveryOrderBlocks.h"
#include "printing/HeaderLookups.h"
#include "printing/ImprimirPedidoEntrega.h"
#include "printing/LinhaSeparadora.h"

#include <optional>

namespace fv::printing {

using report::Style;

namespace {

constexpr int kFirstItemRow = 17;
// Rows the page keeps below the totals block's last separator.
constexpr int kRowsBelowTotals = 3;

// What the header of the continuous order prints, looked up once.
struct ContinuousHeader {
  const PrintedOrder& pedido;
  std::string typist, printedAt, forma, seller;
  std::optional<std::string> condicao;
  std::optional<CompanyData> empresa; // when ImprCabecalho is "S"
};

// Rows 1 to 16. On a page of several, the page number stands at the right of row 2.
void placeHeader(report::Document& d, const ContinuousHeader& h, int pagina, bool paged) {
  d.printRight(1, 126, h.typist, Style::Cpi20);
  if (h.empresa) deliveryCompanyHeader(d, *h.empresa, 2);
  if (paged)
    d.printRight(2, 136, cp1252("   Página: ") + IntToStr(pagina) + " de &page&", Style::Cpi20);
  d.printRight(4, 136, h.printedAt, Style::Cpi20);
  if (h.condicao) d.print(6, 90, "Cond. Pgto...: " + *h.condicao, Style::Cpi17Bold);
  if (h.pedido.codfuncNumber != 0)
    d.print(6, 1, h.seller, Style::Cpi17Bold);
  else
    d.printCentered(6, 68, "Venda Direta", Style::Cpi17Bold);
  d.print(7, 90, "Forma Pgto...: " + h.forma, Style::Cpi17Bold);
  d.print(7, 1, deliveryOrderLine(h.pedido), Style::Cpi20);
  LinhaSeparadora(d, 8);
  deliveryCustomerBlock(d, h.pedido, 9);
  LinhaSeparadora(d, 14);
  deliveryColumnHeads(d, 15);
  LinhaSeparadora(d, 16);
}

void placeTotals(report::Document& d, const PrintedOrder& o, int last) {
  const double gross = o.grossTotal();
  LinhaSeparadora(d, last);
  d.print(last + 1, 1, observationFirst(o.obs2), Style::Cpi20Bold);
  d.print(last + 1, 100, "Total Bruto...:");
  d.printNumber(last + 1, 128, "##,##0.00", gross, Style::Cpi17Bold);
  d.print(last + 2, 100, "Total Desconto:");
  d.printNumber(last + 2, 128, "##,##0.00", gross - o.vlliquido, Style::Cpi17Bold);
  d.print(last + 2, 1, observationSecond(o.obs2), Style::Cpi20Bold);
  d.print(last + 3, 1,
          "Comprador:_________________________________   Qtde: " + FloatToStr(o.quantityTotal()),
          Style::Cpi17Bold);
  d.print(last + 3, 100, cp1252("Total Líquido.:"));
  d.printNumber(last + 3, 128, "##,##0.00", o.vlliquido, Style::Cpi17Bold);
  LinhaSeparadora(d, last + 4);
}

// The length of the one page: the items, the totals block and the rows below it.
int continuousPageRows(size_t items) {
  return kFirstItemRow + static_cast<int>(items) + 4 + kRowsBelowTotals;
}

} // namespace

void ImprimirPedidoEntregaContinuo(db::Connection& conexao, std::string_view PedidoAtual,
                                   const DateTime& agora, report::Document& d, int maxPageRows) {
  const std::string typist = typistLine(conexao, PedidoAtual);
  const PrintParameters parametros = readPrintParameters(conexao);
  db::Query qryPedido(conexao, "qryPedido");
  ConsultaPedidoImpressao(conexao, qryPedido, PedidoAtual, parametros, StatementForm::OneLine);
  const PrintedOrder o = readPrintedOrder(qryPedido);
  ContinuousHeader h{o, typist, printedAtLine(agora), {}, {}, {}, {}};
  if (parametros.imprCabecalho) h.empresa = readCompany(conexao);
  h.forma = paymentForm(conexao, o.numped);
  h.condicao = paymentCondition(conexao, o.numped);
  if (o.codfuncNumber != 0) h.seller = sellerLine(conexao, o.codfunc, o.codfuncNumber);

  const int rows = continuousPageRows(o.items.size());
  const bool paged = maxPageRows > 0 && rows > maxPageRows;
  // Pages of maxPageRows, each under the header, broken as the paged order breaks them;
  // else one page as long as the order (its length is set at the end).
  d.open(deliveryOrderSetup(paged ? maxPageRows : kContinuousRowLimit),
         [&](int pagina) { placeHeader(d, h, pagina, paged); });
  const int lastItemRow = paged ? maxPageRows - 4 - kRowsBelowTotals : kContinuousRowLimit;
  int row = kFirstItemRow;
  int sequence = 1;
  for (const PrintedItem& item : o.items) {
    deliveryItem(d, row, sequence++, item);
    row = paged ? nextItemRow(d, row, lastItemRow, kFirstItemRow) : row + 1;
  }
  placeTotals(d, o, row);
  if (!paged) d.setRows(row + 4 + kRowsBelowTotals);
  d.close();
}

} // namespace fv::printing
