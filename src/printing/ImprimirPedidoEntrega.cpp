#include "printing/ImprimirPedidoEntrega.h"

#include "platform/text/Cp1252.h"
#include "platform/text/Format.h"
#include "printing/DeliveryOrderBlocks.h"
#include "printing/HeaderLookups.h"
#include "printing/LinhaSeparadora.h"

namespace fv::printing {

using report::Style;

namespace {
constexpr int kLastItemRow = 56;
}

void CabecalhoPedidoEntrega(db::Connection& conexao, const PageHeaderData& dados,
                            report::Document& d, int pagina) {
  const PrintedOrder& o = dados.pedido;
  const CompanyData empresa = readCompany(conexao);
  if (readPrintParameters(conexao).imprCabecalho) deliveryCompanyHeader(d, empresa, 1);
  const std::string forma = paymentForm(conexao, o.numped);
  const auto condicao = paymentCondition(conexao, o.numped);
  if (condicao) d.print(5, 90, "Cond. Pgto...: " + *condicao, Style::Cpi17Bold);
  d.print(6, 90, "Forma Pgto...: " + forma, Style::Cpi17Bold);
  d.printRight(1, 126, dados.typistLine, Style::Cpi20);
  d.printRight(2, 136, cp1252("   Página: ") + IntToStr(pagina) + " de &page&", Style::Cpi20);
  d.printRight(3, 136, dados.printedAtLine, Style::Cpi20);
  d.print(6, 1, deliveryOrderLine(o), Style::Cpi20);
  if (o.codfuncNumber != 0)
    d.print(5, 1, sellerLine(conexao, o.codfunc, o.codfuncNumber), Style::Cpi17Bold);
  else
    d.printCentered(5, 68, "Venda Direta", Style::Cpi17Bold);
  LinhaSeparadora(d, 7);
  deliveryCustomerBlock(d, o, 8);
  LinhaSeparadora(d, 13);
  deliveryColumnHeads(d, 14);
  LinhaSeparadora(d, 15);
}

bool ImprimirPedidoEntrega(db::Connection& conexao, std::string_view PedidoAtual,
                           bool imprimirPedido, const DateTime& agora, report::Document& d) {
  if (!imprimirPedido) return false;
  const std::string typist = typistLine(conexao, PedidoAtual);
  db::Query qryPedido(conexao, "qryPedido");
  ConsultaPedidoImpressao(conexao, qryPedido, PedidoAtual, readPrintParameters(conexao),
                          StatementForm::Lines);
  const PrintedOrder o = readPrintedOrder(qryPedido);
  const PageHeaderData dados{o, typist, printedAtLine(agora)};
  d.open(deliveryOrderSetup(66),
         [&](int pagina) { CabecalhoPedidoEntrega(conexao, dados, d, pagina); });

  int row = 16;
  int sequence = 1;
  for (const PrintedItem& item : o.items) {
    deliveryItem(d, row, sequence++, item);
    row = nextItemRow(d, row, kLastItemRow);
  }

  const TotalsLayout totals{"Comprador:_________________________________      Qtde: " +
                                FloatToStr(o.quantityTotal()),
                            Style::Cpi17Bold,
                            100,
                            {"Total Bruto...:", "Total Desconto:", "Total Líquido.:"},
                            128,
                            Style::Cpi17Bold};
  pagedTotals(d, 56, totals, o, o.vlliquido);
  d.close();
  return true;
}

} // namespace fv::printing
