// Audit-only item: the tablet's line into pedidoitenstab as it came, no stock, no cap.
#include "import/CalcularComissaoLucro.h"
#include "import/ItemRow.h"
#include "import/Numbers.h"
#include "import/Operations.h"
#include "platform/db/Query.h"
#include "platform/text/TextRoutines.h"

namespace fv::importacao {

void ImportarItemAuditoria(Importacao& imp, const ItemRecord& r) {
  const std::string& codprod = *r.codprod;
  const long double V0 = *r.baseValue;
  // X is the base value plus its discount percentage; for example, 10 with 5 gives 10.5. It
  // becomes the line's vldesc.
  const double X = static_cast<double>(V0 + *r.discountPercent * V0 / 100);
  auto& c = imp.con();
  const std::string& numped = imp.order().PedidoAtual;

  db::Query duplicado(c, "qryItem");
  duplicado.setSql({"select * from pedidoitenstab where numped=" + c.sqlText(numped) +
                    " and codprod =" + c.sqlText(codprod)});
  duplicado.open();

  db::Query pedido(c, "qryAuditoria");
  pedido.setSql({"select * from pedidotab where numped=" + c.sqlText(numped)});
  pedido.open();
  const ItemOrder ordem = LerPedidoDoItem(pedido);
  db::Query vendedor(c, "qryVendedor");
  AbrirVendedor(vendedor, ordem.codfunc);
  db::Query produto(c, "qryProd");
  AbrirProduto(produto, imp, codprod);

  // The commission is computed before the duplicate check. A product already among the order's
  // audit lines is not inserted a second time.
  const CommissionProfit f =
      CalcularComissaoLucro(*r.ValorBase, *r.auditQuantity, LerDadosComissao(vendedor, produto));
  if (!duplicado.eof()) return;

  // Unlike the order item, the audit line keeps the tablet's quantity and line value, with no
  // stock cap.
  ItemValues v = valoresDoItem(imp, r, numped, codprod, ordem, produto, f);
  v.qt = c.sqlText(*r.quantityText);
  v.vldesc = c.sqlText(TextoNumero(X));
  v.vlliq = c.sqlText(*r.lineValue);
  InserirItem(imp, "pedidoitenstab", v);
  // Each inserted line recomputes the audit order's totals.
  RecalcularTotaisPedido(imp, numped, TotalsMode::Auditoria);
}

} // namespace fv::importacao
