// Order header record "16": the pedido row, its audit copy, the customer, PedidoAtual.
#include "import/Numbers.h"
#include "import/Operations.h"
#include "import/OrderClaim.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/text/Cp1252.h"
#include "platform/text/ErrorText.h"
#include "platform/text/TextRoutines.h"

namespace fv::importacao {

namespace {

std::string UltimoNumero(db::Connection& c) {
  db::Query q(c, "qryTeste");
  q.setSql({"select last_insert_id() as numped"});
  q.open();
  return q.text("numped");
}

// An audit table from before copies took their order's number may hold another order's
// copy under the new number: that copy moves to the audit-only range, with its items, so
// both copies are kept and neither is mistaken for the other.
void AfastarCopiaAntiga(Importacao& imp, const std::string& numped) {
  auto& c = imp.con();
  db::Query q(c, "qryAuditoria");
  q.setSql({"select numped from pedidotab where numped=" + numped});
  q.open();
  if (q.eof()) return;
  db::Query ultimo(c, "qryTeste");
  ultimo.setSql({"select greatest(coalesce(max(numped), 0) + 1, " +
                 std::to_string(kPrimeiroNumeroAuditoria) + ") as numped from pedidotab"});
  ultimo.open();
  const std::string novo = db::sqlInteger(ultimo.text("numped"));
  c.execute("update pedidotab set numped=" + novo + " where numped=" + numped);
  c.execute("update pedidoitenstab set numped=" + novo + " where numped=" + numped);
  imp.ctx().log(LogLevel::Warning, cp1252("pedidotab: a cópia antiga com o número ") + numped +
                                       cp1252(" passou para o número ") + novo);
}

// A tablet id the IdItemOrdivo column cannot hold whole would be cut by the server, and
// every re-send would then add another order.
void VerificarIdPedido(Importacao& imp, const std::string& id) {
  if (id.size() > imp.tamanhoIdPedido())
    throw std::runtime_error("o identificador do pedido no tablet \"" + excerpt(id) + "\" tem " +
                             std::to_string(id.size()) + " caracteres; IdItemOrdivo aceita " +
                             std::to_string(imp.tamanhoIdPedido()));
}

// codusur through tipopedido, as the pedido and pedidotab rows both write them. Fields are
// taken in the order they are written, so a short record fails at its first missing one.
std::string ValoresComuns(Importacao& imp, const HeaderRecord& h, const std::string& codcli,
                          const std::string& hora) {
  auto& c = imp.con();
  std::string v;
  const std::string vendedor =
      imp.checkedCode(*h.seller, "pedido", "codusur", "campo 10 (vendedor)");
  v += vendedor + ", 'TABLET', ";
  v += imp.checkedCode(db::sqlNumber(VirgulaParaPonto(codcli)), "pedido", "codcli",
                       "campo 7 (cliente)") +
       ", ";
  v += vendedor + ", 0, 0, 0, ";
  v += imp.checkedCode(*h.tabletOrderNumber, "pedido", "NumPedExt",
                       cp1252("campo 12 (número do pedido no tablet)")) +
       ", ";
  v += *h.total + ", ";
  v += c.sqlText(*h.netTotal) + ", ";
  v += c.sqlText(*h.itemCount) + ", CURRENT_DATE, ";
  v += c.sqlText(*h.tabletOrderId) + ", ";
  v += c.sqlText(hora) + ", ";
  v += c.sqlText(*h.currencyDigits) + ", ";
  v += c.sqlText(*h.paymentFormDigits) + ", ";
  v += c.sqlText(*h.observation) + ", ";
  v += c.sqlText(*h.longitude) + ", ";
  v += c.sqlText(*h.latitude) + ", ";
  v += c.sqlText(imp.order().TipoPedidoAtual);
  return v;
}

// Returns the new order's number.
std::string InserirPedido(Importacao& imp, const HeaderRecord& h, const std::string& codcli) {
  auto& c = imp.con();
  const std::string& hora = *h.orderTime;
  std::string pedido =
      "insert into pedido (CodTab,bloqueado,faturado, Estatistica, codusur, usuariodig, codcli, "
      "codfunc, vlcomissao, PercComiss, lote,  NumPedExt, vltotal, vlliquido, qtItens, "
      "dtpedido,IdItemOrdivo,HrPedido,CodMoeda,CodForma,obs2,longitude,latitude,tipopedido,"
      "codListaPreco) values (";
  pedido += imp.checkedCode(*h.priceTableDigits, "pedido", "CodTab",
                            cp1252("campo 9 (tabela de preço)")) +
            ", ";
  pedido += c.sqlText(imp.ctx().BloquearForcaVendas) + ", 'N', 'S', ";
  pedido += ValoresComuns(imp, h, codcli, hora) + ", ";
  pedido += c.sqlText(*h.priceTable) + ")";
  c.execute(pedido);
  const std::string numped = UltimoNumero(c);

  // The audit copy carries its order's number. One an audit-only run made before takes
  // that number, with its items, instead of a second copy.
  db::Query copia(c, "qryAuditoria");
  copia.setSql(
      {"select numped from pedidotab where IdItemOrdivo in (" + c.sqlText(*h.tabletOrderId) + ", " +
           c.sqlText(*h.tabletOrderIdDigits) + ")",
       " and numped >= " + std::to_string(kPrimeiroNumeroAuditoria) + " order by numped limit 1"});
  copia.open();
  imp.order().auditCopyExisted = !copia.eof();
  AfastarCopiaAntiga(imp, numped);
  if (!copia.eof()) {
    const std::string antigo = db::sqlInteger(copia.text("numped"));
    c.execute("update pedidotab set numped=" + numped + " where numped=" + antigo);
    c.execute("update pedidoitenstab set numped=" + numped + " where numped=" + antigo);
    return numped;
  }
  c.execute("insert into pedidotab (numped, faturado, Estatistica, codusur, usuariodig, codcli, "
            "codfunc, vlcomissao, PercComiss, lote,  NumPedExt, vltotal, vlliquido, qtItens, "
            "dtpedido,IdItemOrdivo,HrPedido,CodMoeda,CodForma,obs2,longitude,latitude,"
            "tipopedido) values (" +
            numped + ", 'N','S', " + ValoresComuns(imp, h, codcli, hora) + ")");
  return numped;
}

} // namespace

std::string TipoPedido(const std::string& campo25) {
  switch (StrToInt(SomenteDigitos(campo25))) {
  case 1:
    return "E";
  case 2:
    return "B";
  case 3:
    return "T";
  case 4:
    return "A";
  case 5:
    return "O";
  default:
    return campo25;
  }
}

void ImportarPedido(Importacao& imp, const HeaderRecord& h) {
  imp.ctx().checkStop();
  imp.novoPedido();
  CurrentOrder& order = imp.order();
  order.isNew = false;
  order.auditCopyExisted = false;
  const std::string& id = *h.tabletOrderId;
  VerificarIdPedido(imp, id);
  if (imp.somenteAuditoria()) {
    ImportarPedidoAuditoria(imp, h);
    return;
  }
  auto& c = imp.con();
  ImportSession& session = imp.session();

  // The id as it is stored, so that a re-sent order is always recognised; a claim without
  // its order (the ERP deleted it) still says the order came in once.
  db::Query duplicado(c, "qryTeste");
  duplicado.setSql({"select * from pedido where  IdItemOrdivo=" + c.sqlText(id)});
  duplicado.open();
  const bool presente = !duplicado.eof() || claimOf(imp, id).has_value();

  // The customer is looked up up to four times in a row, first trimmed, then as sent: each
  // look-up decides a step the ERP's own import takes, keep them all.
  db::Query cliente(c, "qryCliente");
  BuscarCliente(cliente, imp, Trim(*h.taxId));
  std::string codcli = cliente.eof() ? std::string() : cliente.text("codcli");

  if (!presente) {
    claimOrder(imp, id);
    session.PedidoNovoNaSessao = "N";
    const std::string& cnpjCpf = *h.taxId;
    if (*h.customerCode != "0") codcli = *h.customerCodeInteger;
    BuscarCliente(cliente, imp, cnpjCpf);
    if (cliente.eof()) {
      InserirClienteSemCadastro(imp, cnpjCpf);
      BuscarCliente(cliente, imp, cnpjCpf);
      if (!cliente.eof()) codcli = cliente.text("codcli");
      if (*h.customerCode == "0") {
        BuscarCliente(cliente, imp, cnpjCpf);
        codcli = cliente.text("codcli");
        AvisarClienteNaoEncontrado(imp, cnpjCpf);
      }
    }
    session.PedidoNovoNaSessao = "S";
    recordClaimNumber(imp, id, InserirPedido(imp, h, codcli));
    order.isNew = true;
  }

  db::Query lido(c, "qryTeste");
  lido.setSql({"select * from pedido where  IdItemOrdivo=" + c.sqlText(id)});
  lido.open();
  order.PedidoAtual = lido.text("numped");
  if (presente)
    imp.ctx().log(LogLevel::Info,
                  cp1252("Pedido ") + fv::quoted(id) +
                      (order.PedidoAtual.empty() ? std::string()
                                                 : cp1252(" (número ") + order.PedidoAtual + ")") +
                      cp1252(" já importado: ignorado, nada foi gravado"));
  imp.listarPedido(order.PedidoAtual);
}

} // namespace fv::importacao
