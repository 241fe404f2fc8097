#include "printing/ImprimirOrcamento.h"

#include "platform/db/Query.h"
#include "platform/text/Cp1252.h"
#include "platform/text/Format.h"
#include "platform/text/TextRoutines.h"
#include "printing/HeaderLookups.h"
#include "printing/LinhaSeparadora.h"

namespace fv::printing {

using report::Style;

namespace {

constexpr int kLastItemRow = 28;

double itemWeight(db::Connection& conexao, const PrintedItem& item) {
  db::Query q(conexao, "qryEu");
  q.setSql(
      {"select ifnull(peso,0) peso from cadprod where codprod=" + db::sqlNumber(item.codprod)});
  q.open();
  return q.number("peso");
}

void placeItem(report::Document& d, int row, int sequence, const PrintedItem& item) {
  d.printNumber(row, 1, "000", sequence, Style::Cpi17);
  d.printNumber(row, 6, "000000", item.codprodNumber, Style::Cpi17);
  d.print(row, 14, item.referencia, Style::Cpi17);
  d.print(row, 28, firstChars(item.descricao, 40), Style::Cpi17);
  d.print(row, 66, item.und, Style::Cpi17);
  d.printRight(row, 75, item.qtText, Style::Cpi17);
  d.printNumber(row, 78, "##,##0.000", item.punit, Style::Cpi17);
  d.printNumber(row, 88, "##,##0.00", item.subtotal(), Style::Cpi17);
  for (int column : {5, 13, 27, 65, 69, 76, 86})
    d.print(row, column, "|");
}

void quoteHeader(db::Connection& conexao, const PrintedOrder& o, const CompanyData& empresa,
                 const std::string& typist, report::Document& d) {
  d.printCentered(1, 48, cp1252("ORÇAMENTO"), Style::Cpi12Bold);
  if (readPrintParameters(conexao).imprCabecalho) {
    d.printCentered(2, 48, empresa.fantasia, Style::Cpi12Bold);
    d.printCentered(3, 48, empresa.endereco, Style::Cpi12);
    d.printCentered(4, 48, empresa.cep + " - " + empresa.cidade + " - " + empresa.uf, Style::Cpi12);
    d.printCentered(5, 48, "Fone: " + empresa.telefone, Style::Cpi12);
  }
  const std::string forma = paymentForm(conexao, o.numped);
  const auto condicao = paymentCondition(conexao, o.numped);
  if (o.tipopedido != "B") {
    if (condicao) d.print(3, 1, "Cond. Pgto...: " + *condicao, Style::Cpi12BoldItalic);
    d.print(2, 1, "Forma Pgto...: " + forma, Style::Cpi12BoldItalic);
  } else {
    d.print(3, 1, cp1252("Cond. Pgto...: BONIFICAÇÃO"), Style::Cpi12BoldItalic);
    d.print(2, 1, cp1252("Forma Pgto...: BONIFICAÇÃO"), Style::Cpi12BoldItalic);
  }
  d.printRight(5, 96, typist, Style::Cpi20);
  d.print(7, 1,
          cp1252("Número: ") + FormatFloat("0000000000", o.numpedNumber) +
              "   Dt.Pedido: " + o.dtpedido + cp1252("    Impresso por: FORÇA DE VENDAS"),
          Style::Cpi12);
  if (empresa.cnpj != "29.663.041/0001-17")
    d.print(5, 1, "Prev. Entrega: " + o.dtprevisao, Style::Cpi12Bold);
}

void romaneioHeader(const PrintedOrder& o, report::Document& d) {
  d.printCentered(1, 48, "ROMANEIO", Style::Cpi12Bold);
  d.print(7, 1,
          "Pedido: " + FormatFloat("0000000000", o.numpedNumber) +
              "   Prev. Entrega: " + o.dtprevisao,
          Style::Cpi12);
  d.print(5, 1, "Dt.Pedido: " + o.dtpedido, Style::Cpi12Bold);
}

} // namespace

void CabecalhoOrcamento(db::Connection& conexao, const PageHeaderData& dados, report::Document& d,
                        int pagina) {
  const PrintedOrder& o = dados.pedido;
  const CompanyData empresa = readCompany(conexao);
  if (empresa.cnpj != "35.904.176/0001-83")
    quoteHeader(conexao, o, empresa, dados.typistLine, d);
  else
    romaneioHeader(o, d);

  d.printRight(7, 100, cp1252("   Página: ") + IntToStr(pagina) + " de &page&", Style::Cpi12);
  d.printRight(6, 96, dados.printedAtLine, Style::Cpi20);
  d.printCentered(6, 48, sellerLine(conexao, o.codfunc, o.codfuncNumber), Style::Cpi12Bold);
  LinhaSeparadora(d, 8);
  d.print(9, 1,
          "Raz.Soc.:" + firstChars(FormatFloat("000", o.codcliNumber) + " - " + o.cliente, 44),
          Style::Cpi12);
  d.print(10, 55, "Fone....:" + o.tel1, Style::Cpi12);
  d.print(10, 1, "Fatansia:" + firstChars(o.fantasia, 44), Style::Cpi12);
  d.print(9, 55, taxIdLine(o.cnpj, o.cpf), Style::Cpi12);
  d.print(11, 1, cp1252("Endereço:") + Trim(o.endereco) + ", " + Trim(o.numero), Style::Cpi12);
  d.print(11, 55, "Cidade..:" + Trim(o.cidade) + " - " + Trim(o.uf), Style::Cpi12);
  d.print(12, 1, "Bairro..:" + o.bairro, Style::Cpi12);
  d.print(12, 55, "Cep.....:" + o.cep, Style::Cpi12);
  LinhaSeparadora(d, 13);
  const std::pair<int, const char*> heads[] = {
      {1, "Item"}, {7, "Código"}, {15, "Referencia"}, {29, "Descrição"},
      {66, "UN"},  {70, "Qtde"},  {78, "Vl.Unit."},   {88, "Sub-Total"}};
  for (const auto& [column, text] : heads)
    d.print(14, column, cp1252(text), Style::Cpi17);
  for (int column : {5, 13, 27, 65, 69, 76, 86})
    d.print(14, column, "|");
  LinhaSeparadora(d, 15);
}

void ImprimirOrcamento(db::Connection& conexao, std::string_view PedidoAtual, double vlliquido,
                       const DateTime& agora, report::Document& d) {
  const PrintParameters parametros = readPrintParameters(conexao);
  db::Query qryPedido(conexao, "qryPedido");
  ConsultaPedidoImpressao(conexao, qryPedido, PedidoAtual, parametros, StatementForm::OneLine);
  const PrintedOrder o = readPrintedOrder(qryPedido);
  const PageHeaderData dados{o, typistLine(conexao, PedidoAtual), printedAtLine(agora)};

  d.open({cp1252("Orçamento"), 33, 96, report::Pitch::Cpi12, true},
         [&](int pagina) { CabecalhoOrcamento(conexao, dados, d, pagina); });

  int row = 16;
  int sequence = 1;
  double weight = 0;
  for (const PrintedItem& item : o.items) {
    placeItem(d, row, sequence++, item);
    weight += item.qt * itemWeight(conexao, item);
    row = nextItemRow(d, row, kLastItemRow);
  }

  const TotalsLayout totals{"Comprador:_________________________________  Qtde: " +
                                FloatToStr(o.quantityTotal()) + " Peso: " + FloatToStr(weight),
                            Style::Cpi12Bold,
                            70,
                            {"Total Bruto:", "Total Desconto:", "Total Líquido:"},
                            88,
                            Style::Cpi12Bold};
  pagedTotals(d, 28, totals, o, vlliquido);
  d.close();
}

} // namespace fv::printing
