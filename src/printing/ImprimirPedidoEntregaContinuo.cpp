#include "platform/text/Cp1252.h"
#include "platform/text/Format.h"
#include "printing/DeliveryOrderBlocks.h"
#include "printing/HeaderLookups.h"
#include "printing/ImprimirPedidoEntrega.h"
#include "printing/LinhaSeparadora.h"

namespace fv::printing {

using report::Style;

void ImprimirPedidoEntregaContinuo(db::Connection& conexao, std::string_view PedidoAtual,
                                   const DateTime& agora, report::Document& d) {
  d.open(deliveryOrderSetup(kContinuousRowLimit));
  const std::string typist = typistLine(conexao, PedidoAtual);
  const PrintParameters parametros = readPrintParameters(conexao);
  db::Query qryPedido(conexao, "qryPedido");
  ConsultaPedidoImpressao(conexao, qryPedido, PedidoAtual, parametros, StatementForm::OneLine);
  const PrintedOrder o = readPrintedOrder(qryPedido);
  const CompanyData empresa = readCompany(conexao);

  d.printRight(1, 126, typist, Style::Cpi20);
  if (parametros.imprCabecalho) deliveryCompanyHeader(d, empresa, 2);
  d.printRight(4, 136, printedAtLine(agora), Style::Cpi20);
  const std::string forma = paymentForm(conexao, o.numped);
  const auto condicao = paymentCondition(conexao, o.numped);
  if (condicao) d.print(6, 90, "Cond. Pgto...: " + *condicao, Style::Cpi17Bold);
  if (o.codfuncNumber != 0)
    d.print(6, 1, sellerLine(conexao, o.codfunc, o.codfuncNumber), Style::Cpi17Bold);
  else
    d.printCentered(6, 68, "Venda Direta", Style::Cpi17Bold);
  d.print(7, 90, "Forma Pgto...: " + forma, Style::Cpi17Bold);
  d.print(7, 1, deliveryOrderLine(o), Style::Cpi20);
  LinhaSeparadora(d, 8);
  deliveryCustomerBlock(d, o, 9);
  LinhaSeparadora(d, 14);
  deliveryColumnHeads(d, 15);
  LinhaSeparadora(d, 16);

  int row = 17;
  for (const PrintedItem& item : o.items) {
    deliveryItem(d, row, row - 16, item);
    ++row;
  }

  const int last = row;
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
  d.setRows(last + 7);
  d.close();
}

} // namespace fv::printing
