#include "printing/DeliveryOrderBlocks.h"

#include "platform/text/Cp1252.h"
#include "platform/text/Format.h"
#include "printing/LinhaSeparadora.h"

#include <utility>

namespace fv::printing {

using report::Style;

report::PageSetup deliveryOrderSetup(int rows) {
  return {"Pedido Entrega", rows, 136, report::Pitch::Cpi17, true};
}

void deliveryCompanyHeader(report::Document& d, const CompanyData& e, int firstRow) {
  d.printCentered(firstRow, 68, e.fantasia, Style::Cpi12Bold);
  d.printCentered(firstRow + 1, 68, e.endereco + ", " + e.numero + " - " + e.bairro, Style::Cpi17);
  d.printCentered(firstRow + 2, 68, e.cidade + " - " + e.uf + " Fone: " + e.telefone, Style::Cpi17);
  LinhaSeparadora(d, firstRow + 3);
}

void deliveryCustomerBlock(report::Document& d, const PrintedOrder& o, int row) {
  d.print(row, 1,
          "Raz.Soc.:" + firstChars(FormatFloat("000", o.codcliNumber) + " - " + o.cliente, 44),
          Style::Cpi17);
  d.print(row + 1, 68, "Fone....:" + o.tel1, Style::Cpi17);
  d.print(row + 1, 1, "Fatansia:" + firstChars(o.fantasia, 44), Style::Cpi17);
  d.print(row + 2, 1, cp1252("Endereço:") + o.endereco + ", " + o.numero, Style::Cpi17);
  d.print(row + 2, 68, "Cidade..:" + o.cidade + " - " + o.uf, Style::Cpi17);
  d.print(row + 3, 1, "Bairro..:" + o.bairro, Style::Cpi17);
  d.print(row + 3, 68, "Cep.....:" + o.cep, Style::Cpi17);
  d.print(row + 4, 1, "Referenc: " + o.PontoReferencia, Style::Cpi17);
}

std::string deliveryOrderLine(const PrintedOrder& o) {
  return cp1252("Número: ") + FormatFloat("0000000000", o.numpedNumber) +
         "   Dt.Pedido: " + o.dtpedido + cp1252("    Impresso por: FORÇA DE VENDAS - ") +
         "   Prev. Entrega: " + o.dtprevisao;
}

constexpr int kBars[] = {5, 13, 99, 102, 110, 124};

void deliveryColumnHeads(report::Document& d, int row) {
  const std::pair<int, const char*> heads[] = {{1, "Item"},       {7, "Código"}, {15, "Descrição"},
                                               {100, "UN"},       {105, "Qtde"}, {115, "Vl.Unit."},
                                               {127, "Sub-Total"}};
  for (const auto& [column, text] : heads)
    d.print(row, column, cp1252(text), Style::Cpi17);
  for (int column : kBars)
    d.print(row, column, "|");
}

std::string dottedDescription(const std::string& descricao) {
  const int dots = 85 - static_cast<int>(descricao.size());
  return firstChars(descricao, 80) + std::string(dots > 0 ? dots : 0, '.');
}

void deliveryItem(report::Document& d, int row, int sequence, const PrintedItem& item) {
  d.printNumber(row, 1, "000", sequence, Style::Cpi17);
  d.printNumber(row, 6, "000000", item.codprodNumber, Style::Cpi17);
  d.print(row, 14, dottedDescription(item.descricao), Style::Cpi17);
  d.print(row, 100, item.und, Style::Cpi17);
  d.printRight(row, 109, item.qtText, Style::Cpi17);
  d.printNumber(row, 112, "##,##0.000", item.punit, Style::Cpi17);
  d.printNumber(row, 126, "##,##0.00", item.subtotal(), Style::Cpi17);
  for (int column : kBars)
    d.print(row, column, "|");
}

} // namespace fv::printing
