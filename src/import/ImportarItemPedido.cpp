// Order item record "17": priced in integers scaled by 10 000, capped at the stock, written
// to pedidoitens and pedidoitenstab, taken from stock, and the order's totals recomputed.
#include "import/CalcularComissaoLucro.h"
#include "import/ItemRow.h"
#include "import/Numbers.h"
#include "import/Operations.h"
#include "platform/db/Connection.h"
#include "platform/text/TextRoutines.h"

namespace fv::importacao {

namespace {

double Unidades(int64_t escalado) {
  return static_cast<double>(Desescalar(escalado));
}

// An audit copy an audit-only run made before already holds the tablet's lines.
bool ItemDaCopiaPresente(Importacao& imp, const std::string& numped, const std::string& codprod) {
  if (!imp.estado().auditCopyExisted) return false;
  db::Query q(imp.con(), "qryItem");
  q.setSql({"select numped from pedidoitenstab where numped=" + imp.con().sqlText(numped) +
            " and codprod =" + codprod});
  q.open();
  return !q.eof();
}

} // namespace

void ImportarItemPedido(Importacao& imp, const Record& r) {
  imp.ui().pump();
  // Compared with an integer column: "1 OR 1=1" or "1,5" must not become product 1.
  const std::string codprod = db::sqlInteger(r[2]);
  const long double V0 = LerNumero(r[7]);
  const int64_t D = Escalar(LerNumero(r[4]) / 100 * V0);
  auto& estado = imp.estado();
  if (imp.somenteAuditoria()) {
    if (!estado.PedidoFaturado) ImportarItemAuditoria(imp, r);
    return;
  }
  auto& c = imp.con();
  const std::string& numped = estado.PedidoAtual;

  // Only an order that was there before this run (a re-send) can hold the item already; in
  // an order this run created, a product repeated on two lines is two items.
  bool jaExiste = false;
  if (!estado.currentOrderIsNew) {
    db::Query duplicado(c, "qryItem");
    duplicado.setSql({"select * from pedidoitens where numped=" + c.sqlText(numped) +
                      " and codprod =" + c.sqlText(codprod)});
    duplicado.open();
    jaExiste = !duplicado.eof();
  }

  const ItemOrder ordem = imp.pedidoDoItem(numped);
  estado.PedidoFaturado = ordem.faturado;
  // An item already in the order (a re-send) writes nothing again, its stock-outs included.
  if (jaExiste) return;

  db::Query vendedor(c, "qryVendedor");
  AbrirVendedor(vendedor, ordem.codfunc);
  db::Query produto(c, "qryProd");
  AbrirProduto(produto, imp, codprod);
  const std::string PT = PrecoTabela(produto);
  const std::string PC = PrecoCusto(produto);

  StockCapItem item;
  item.estoque = Escalar(produto.number("qtestoque"));
  item.quantidade = Escalar(LerNumero(r[9]));
  item.preco = Escalar(LerNumero(r[8]));
  item.codprod = codprod;
  item.codcli = ordem.codcli;
  const StockCoverage a = VerificarRuptura(imp, item);
  estado.QuantidadeAtendida = Unidades(a.atendida);
  estado.QuantidadeEmFalta = Unidades(a.emFalta);

  const int64_t desconto = item.quantidade > 0 ? D : 0;
  const int64_t L = Arredondar(static_cast<long double>(a.atendida) * item.preco / kEscala);
  const double quantidade = Unidades(a.atendida);
  const CommissionProfit f =
      CalcularComissaoLucro(ValorBase(r[7]), quantidade, LerDadosComissao(vendedor, produto));

  if (imp.verEstoque() == "S") GravarRuptura(imp, item, a);
  if (quantidade <= 0) return;

  ItemValues v;
  v.IdItemOrdivo = c.sqlText(VirgulaParaPonto(r[1]));
  v.numped = c.sqlText(numped);
  v.codprod = c.sqlText(codprod);
  v.punit = "ROUND(" + db::sqlNumber(VirgulaParaPonto(r[8])) + ",2)";
  v.qt = SqlNumero(TextoNumero(quantidade));
  v.vldesc = c.sqlText(TextoNumero(Unidades(desconto)));
  v.vlliq = c.sqlText(TextoNumero(Unidades(L)));
  v.dtpedido = c.sqlText(ordem.dtpedido);
  v.codcli = c.sqlText(ordem.codcli);
  v.ptabela = PT;
  v.pcusto = PC;
  v.vllucro = Arredondado2(f.vllucro);
  v.perlucro = Arredondado2(f.perlucro);
  v.vllucroreal = Arredondado2(f.vllucroreal);
  v.perlucroreal = Arredondado2(f.perlucroreal);
  v.vlcomissao = Arredondado2(f.vlcomissao);
  v.codfunc = c.sqlText(ordem.codfunc);
  v.promocao = c.sqlText(FlagPromocao(imp, produto));
  if (!estado.PedidoFaturado) InserirItem(imp, "pedidoitens", v);

  // Quotes ("O") never move stock.
  if (estado.TipoPedidoAtual != "O" && !estado.PedidoFaturado)
    c.execute("update cadprod set qtestoque=qtestoque-" + v.qt +
              " where codprod=" + c.sqlText(codprod));

  // The audit copy keeps the tablet's own quantity and line value.
  // The promotion flag is the one the item row got: nothing in between changes it.
  v.qt = c.sqlText(VirgulaParaPonto(r[9]));
  v.vldesc = c.sqlText(TextoNumero(Unidades(D)));
  v.vlliq = c.sqlText(VirgulaParaPonto(r[6]));
  if (!estado.PedidoFaturado && !ItemDaCopiaPresente(imp, numped, codprod))
    InserirItem(imp, "pedidoitenstab", v);

  AbrirProduto(produto, imp, codprod);
  if (imp.verEstoque() == "S" && produto.number("qtestoque") < 0) GravarRuptura(imp, item, a);

  RecalcularTotaisPedido(imp, numped, TotalsMode::PorItem);
}

} // namespace fv::importacao
