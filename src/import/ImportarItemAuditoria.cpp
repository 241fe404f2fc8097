// Audit-only item: the tablet's line into pedidoitenstab as it came, no stock, no cap.
#include "import/CalcularComissaoLucro.h"
#include "import/ItemRow.h"
#include "import/Numbers.h"
#include "import/Operations.h"
#include "platform/db/Query.h"
#include "platform/text/Errors.h"
#include "platform/text/TextRoutines.h"

namespace fv::importacao {

void ImportarItemAuditoria(Importacao& imp, const Record& r) {
  const std::string codprod = db::sqlInteger(r[2]);
  const long double V0 = LerNumero(r[7]);
  const double X = static_cast<double>(V0 + LerNumero(r[4]) * V0 / 100);
  auto& c = imp.con();
  const std::string& numped = imp.estado().PedidoAtual;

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

  double quantidade = 1;
  try {
    quantidade = static_cast<double>(LerNumero("0" + r[9]));
  } catch (const ConversionError&) {
  }
  const CommissionProfit f =
      CalcularComissaoLucro(ValorBase(r[7]), quantidade, LerDadosComissao(vendedor, produto));
  if (!duplicado.eof()) return;

  ItemValues v = valoresDoItem(imp, r, numped, codprod, ordem, produto, f);
  v.qt = c.sqlText(VirgulaParaPonto(r[9]));
  v.vldesc = c.sqlText(TextoNumero(X));
  v.vlliq = c.sqlText(VirgulaParaPonto(r[6]));
  InserirItem(imp, "pedidoitenstab", v);
  RecalcularTotaisPedido(imp, numped, TotalsMode::Auditoria);
}

} // namespace fv::importacao
