#include "review/DetailsQuery.h"

#include "platform/db/Connection.h"
#include "platform/text/Cp1252.h"
#include "platform/text/Format.h"

namespace fv::review {

DetailsHeader readDetailsHeader(const db::Query& qryOriginal) {
  DetailsHeader c;
  c.cliente = qryOriginal.text("cliente");
  c.valor = FormatFloat("##,##0.00", qryOriginal.number("vlliquido"));
  c.data = qryOriginal.text("dtpedido");
  c.pedido = qryOriginal.text("numped");
  c.externo = qryOriginal.text("NumPedExt");
  c.tipo = qryOriginal.text("tipopedido") == "B" ? cp1252("BONIFICAÇÃO") : "VENDA";
  return c;
}

void openDetailsItems(db::Query& qryItens, const std::string& numped) {
  qryItens.close();
  qryItens.setSql({"select pedidoitenstab.codprod,  pedidoitenstab.coditem, "
                   "pedidoitenstab.numped, pedidoitenstab.codcli, cadprod.descricao, "
                   "cadprod.und, pedidoitenstab.qt, pedidoitenstab.punit, pedidoitenstab.vlliq "
                   " from pedidoitenstab,cadprod  where pedidoitenstab.codprod = "
                   "cadprod.codprod and pedidoitenstab.numped=" +
                   db::sqlNumber(numped)});
  qryItens.open();
}

const std::vector<GridColumn>& detailsItemColumns() {
  static const std::vector<GridColumn> colunas = {
      {"codprod", "CÓDIGO", 0, nullptr, true},    {"descricao", "DESCRIÇÃO", 337, nullptr, false},
      {"und", "UND", 0, nullptr, false},          {"qt", "QTDE", 0, nullptr, true},
      {"punit", "P.UNIT.", 0, "##,##0.00", true}, {"vlliq", "SUB-TOTAL", 0, "##,##0.00", true},
  };
  return colunas;
}

} // namespace fv::review
