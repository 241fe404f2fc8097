// Order item record "17": priced in integers scaled by 10 000, capped at the stock, written
// to pedidoitens and pedidoitenstab, taken from stock, and the order's totals recomputed.
#include "import/CalcularComissaoLucro.h"
#include "import/ItemRow.h"
#include "import/Numbers.h"
#include "import/Operations.h"
#include "platform/db/Connection.h"
#include "platform/text/Cp1252.h"
#include "platform/text/TextRoutines.h"

namespace fv::importacao {

namespace {

double Unidades(int64_t escalado) {
  return static_cast<double>(Desescalar(escalado));
}

// An audit copy an audit-only run made before already holds the tablet's lines.
bool ItemDaCopiaPresente(Importacao& imp, const std::string& numped, const std::string& codprod) {
  if (!imp.order().auditCopyExisted) return false;
  db::Query q(imp.con(), "qryItem");
  q.setSql({"select numped from pedidoitenstab where numped=" + imp.con().sqlText(numped) +
            " and codprod =" + codprod});
  q.open();
  return !q.eof();
}

// The stock cap: how much of the line the stock serves, the shortfall recorded as asked.
StockCapItem ItemDoEstoque(const ItemRecord& r, const std::string& codprod, const ItemOrder& ordem,
                           const db::Query& produto) {
  StockCapItem item;
  item.estoque = Escalar(produto.number("qtestoque"));
  item.quantidade = *r.quantity;
  item.preco = *r.unitPrice;
  item.codprod = codprod;
  item.codcli = ordem.codcli;
  return item;
}

// The line taken from stock, unless it is a quote ("O") or the order is billed.
void BaixarEstoque(Importacao& imp, const std::string& codprod, const std::string& qt) {
  if (imp.order().TipoPedidoAtual == "O" || imp.session().PedidoFaturado) return;
  imp.con().execute("update cadprod set qtestoque=qtestoque-" + qt +
                    " where codprod=" + imp.con().sqlText(codprod));
}

} // namespace

void ImportarItemPedido(Importacao& imp, const ItemRecord& r) {
  imp.ctx().checkStop();
  // Compared with an integer column: "1 OR 1=1" or "1,5" must not become product 1, nor a
  // code too long for the column another product.
  const std::string& codprod =
      imp.checkedCode(*r.codprod, "pedidoitens", "codprod", cp1252("campo 2 (código do produto)"));
  const long double V0 = *r.baseValue;
  const int64_t D = Escalar(*r.discountPercent / 100 * V0);
  ImportSession& session = imp.session();
  if (imp.somenteAuditoria()) {
    if (!session.PedidoFaturado) ImportarItemAuditoria(imp, r);
    return;
  }
  auto& c = imp.con();
  const std::string& numped = imp.order().PedidoAtual;

  const ItemOrder ordem = imp.pedidoDoItem(numped);
  session.PedidoFaturado = ordem.faturado;
  // An order that was already in the ERP (a re-send, a re-read, another workstation) was
  // imported whole in its own transaction: nothing of it is written again, whatever the
  // stock says now.
  if (!imp.order().isNew) return;

  db::Query vendedor(c, "qryVendedor");
  AbrirVendedor(vendedor, ordem.codfunc);
  db::Query produto(c, "qryProd");
  AbrirProduto(produto, imp, codprod);

  const StockCapItem item = ItemDoEstoque(r, codprod, ordem, produto);
  const StockCoverage a = VerificarRuptura(imp, item);

  const int64_t desconto = item.quantidade > 0 ? D : 0;
  const int64_t L = Arredondar(static_cast<long double>(a.atendida) * item.preco / kEscala);
  const double quantidade = Unidades(a.atendida);
  const CommissionProfit f =
      CalcularComissaoLucro(*r.ValorBase, quantidade, LerDadosComissao(vendedor, produto));

  if (imp.verEstoque() == "S") GravarRuptura(imp, item, a);
  if (quantidade <= 0) return;

  ItemValues v = valoresDoItem(imp, r, numped, codprod, ordem, produto, f);
  v.qt = SqlNumero(TextoNumero(quantidade));
  v.vldesc = c.sqlText(TextoNumero(Unidades(desconto)));
  v.vlliq = c.sqlText(TextoNumero(Unidades(L)));
  if (!session.PedidoFaturado) InserirItem(imp, "pedidoitens", v);
  BaixarEstoque(imp, codprod, v.qt);

  // The audit copy keeps the tablet's own quantity and line value.
  v.qt = c.sqlText(*r.quantityText);
  v.vldesc = c.sqlText(TextoNumero(Unidades(D)));
  v.vlliq = c.sqlText(*r.lineValue);
  if (!session.PedidoFaturado && !ItemDaCopiaPresente(imp, numped, codprod))
    InserirItem(imp, "pedidoitenstab", v);

  // The stock read again after the decrement: a negative stock records the shortfall again.
  AbrirProduto(produto, imp, codprod);
  if (imp.verEstoque() == "S" && produto.number("qtestoque") < 0) GravarRuptura(imp, item, a);

  RecalcularTotaisPedido(imp, numped, TotalsMode::PorItem);
}

} // namespace fv::importacao
