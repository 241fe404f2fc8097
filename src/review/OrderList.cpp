#include "review/OrderList.h"

#include "platform/db/DbError.h"
#include "platform/text/Format.h"

namespace fv::review {

OrderFilter initialFilter(DateTime hoje) {
  OrderFilter f;
  hoje.hour = hoje.minute = hoje.second = hoje.millisecond = 0;
  f.d1 = AddDays(hoje, -5);
  f.d2 = hoje;
  return f;
}

void openSellers(db::Query& qryVendedores) {
  qryVendedores.close();
  qryVendedores.setSql({"select codfunc,  ifnull(Apelido,nome) nome  from cadfunc",
                        "where ativo='S'", "and nome is not null", "and recebecomissao='S'",
                        "order by ifnull(Apelido,nome)"});
  qryVendedores.open();
}

std::string formatTotal(double valor) {
  return FormatFloat("##,##0.00", valor);
}

const std::vector<GridColumn>& processedOrderColumns() {
  static const std::vector<GridColumn> colunas = {
      {"numped", "PEDIDO", 80, nullptr, true},
      {"NumPedExt", "EXTERNO", 0, nullptr, true},
      {"dtpedido", "DATA", 0, nullptr, false},
      {"HrPedido", "HORA", 0, nullptr, false},
      {"codcli", "CÓDIGO", 0, nullptr, true},
      {"cliente", "CLIENTE", 344, nullptr, false},
      {"vlliquido", "VALOR", 92, "##,##0.00", true},
      {"dtdesbloqueio", "DT.DESBLOQUEIO", 0, nullptr, false},
      {"hrdesbloqueio", "HR.DESBLOQUEIO", 0, nullptr, false},
      {"codusurdesbloqueio", "COD.DESBLOQUEIO", 0, nullptr, true},
      {"usuariodesbloqueio", "USUARIO DESBLOQUEIO", 0, nullptr, false},
  };
  return colunas;
}

const std::vector<GridColumn>& originalOrderColumns() {
  static const std::vector<GridColumn> colunas(processedOrderColumns().begin(),
                                               processedOrderColumns().begin() + 7);
  return colunas;
}

const std::vector<const char*>& processedOrdersMenu() {
  static const std::vector<const char*> itens = {"DESBLOQUEAR PEDIDO",
                                                 "TRASFORMAR ORÇAMENTO EM PEDIDO", "", "IMPRIMIR"};
  return itens;
}

RowColour processedRowColour(const db::Query& qryLista) {
  if (qryLista.text("bloqueado") == "S") return RowColour::Preta;
  if (qryLista.text("tipopedido") == "B") return RowColour::Vermelha;
  return RowColour::Normal;
}

RowColour originalRowColour(const db::Query& qryOriginal) {
  return qryOriginal.text("tipopedido") == "B" ? RowColour::Vermelha : RowColour::Normal;
}

namespace {

constexpr unsigned kNoSuchTable = 1146; // the server's ER_NO_SUCH_TABLE

// Walks the rows once: every value goes to the grand total, bonus orders ("B") to the
// bonus total and every other type to the sales total. Ends on the first row.
OrderTotals Totalizar(db::Query& q) {
  OrderTotals t;
  int valor = q.fieldIndex("vlliquido");
  int tipo = q.fieldIndex("tipopedido");
  for (q.first(); !q.eof(); q.next()) {
    double v = q.number(valor);
    t.total += v;
    if (q.text(tipo) == "B")
      t.bonificacao += v;
    else
      t.vendas += v;
  }
  q.first();
  return t;
}

} // namespace

OrderList::OrderList(db::Connection& conexao)
    : qryLista(conexao, "qryLista"), qryOriginal(conexao, "qryOriginal"), conexao_(conexao) {}

void OrderList::PesquisarPedidos(const OrderFilter& filtro) {
  qryLista.close();
  totaisLista_ = {};

  std::string a = " ", b = " ";
  if (filtro.filtrarVendedor) {
    std::string codfunc = db::sqlNumber(filtro.codfunc);
    a = " and pedido.codfunc=" + codfunc;
    b = " and pedidotab.codfunc=" + codfunc;
  }
  std::string c = " ", d = " ";
  if (filtro.somentePedidos) {
    c = " and pedido.tipopedido<>'B'";
    d = " and pedidotab.tipopedido<>'B'";
  }
  // The typed text is a literal: a quote in it is searched for, never breaks the statement.
  // Its "%" and "_" still work as wildcards.
  std::string padrao = conexao_.sqlText("%" + filtro.cliente + "%");
  std::string primeiro = FormatDateTime("yyyymmdd", filtro.d1);
  std::string ultimo = FormatDateTime("yyyymmdd", filtro.d2);

  qryLista.setSql({" select pedido.bloqueado,pedido.numped, pedido.NumPedExt, pedido.dtpedido, ",
                   " pedido.HrPedido, pedido.codcli, cadcliente.cliente, pedido.vlliquido",
                   " ,pedido.tipopedido,",
                   " pedido.dtdesbloqueio,pedido.hrdesbloqueio,pedido.codusurdesbloqueio,"
                   "pedido.usuariodesbloqueio",
                   " from pedido",
                   " left join cadcliente on pedido.codcli = cadcliente.codcli ",
                   " where pedido.IdItemOrdivo<>0",
                   a,
                   c,
                   " and pedido.dtpedido between ",
                   primeiro,
                   " and ",
                   ultimo,
                   " and (cadcliente.cliente like ",
                   padrao,
                   " or pedido.numped like",
                   padrao,
                   " or pedido.NumPedExt like ",
                   padrao,
                   ")",
                   " group by pedido.numped",
                   " order by pedido.NumPedExt,pedido.numped desc"});
  qryLista.open();
  totaisLista_ = Totalizar(qryLista);

  qryOriginal.close();
  totaisOriginal_ = {};
  qryOriginal.setSql(
      {" select pedidotab.IdItemOrdivo,pedidotab.numped, pedidotab.NumPedExt, "
       "pedidotab.dtpedido, ",
       " pedidotab.HrPedido, pedidotab.codcli, cadcliente.cliente, pedidotab.vlliquido",
       " ,pedidotab.tipopedido",
       " from pedidotab",
       " left join cadcliente on pedidotab.codcli= cadcliente.codcli",
       " where pedidotab.IdItemOrdivo<>0",
       b,
       d,
       " and pedidotab.dtpedido between ",
       primeiro,
       " and ",
       ultimo,
       " and (cadcliente.cliente like ",
       padrao,
       " or pedidotab.numped like",
       padrao,
       " or pedidotab.NumPedExt like ",
       padrao,
       ")",
       " group by pedidotab.numped",
       " order by pedidotab.NumPedExt,pedidotab.numped desc"});
  try {
    qryOriginal.open();
  } catch (const db::DbError& e) {
    // The import creates the audit copy with its first order: until then nothing was
    // received, which is no error.
    if (e.code() != kNoSuchTable) throw;
    return;
  }
  totaisOriginal_ = Totalizar(qryOriginal);
}

RowColour OrderList::corProcessado(int64_t recNo) {
  TempLine linha(qryLista, recNo);
  return processedRowColour(qryLista);
}

RowColour OrderList::corOriginal(int64_t recNo) {
  TempLine linha(qryOriginal, recNo);
  return originalRowColour(qryOriginal);
}

} // namespace fv::review
