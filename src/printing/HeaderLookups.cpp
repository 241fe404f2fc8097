#include "printing/HeaderLookups.h"

#include "platform/db/Query.h"
#include "platform/text/Cp1252.h"
#include "platform/text/TextRoutines.h"

#include <stdexcept>

namespace fv::printing {

namespace {

std::string orderNumber(std::string_view numped) {
  return db::sqlNumber(SomenteDigitos(numped));
}

} // namespace

std::string typistLine(db::Connection& conexao, std::string_view PedidoAtual) {
  db::Query q(conexao, "qryUsuario");
  q.setSql({" select ifnull(cadfunc.apelido,cadfunc.nome) nome  from cadusuario,cadfunc where "
            "cadfunc.CodFunc=cadusuario.CodFunc and cadusuario.codusur in (select codusur from "
            "pedido  where numped=" +
            conexao.sqlText(PedidoAtual) + ")"});
  q.open();
  const std::string nome = q.text("nome");
  return "Digitado por: " + (Trim(nome).empty() ? cp1252("FORÇA DE VENDAS") : nome);
}

std::string paymentForm(db::Connection& conexao, std::string_view numped) {
  const std::string n = orderNumber(numped);
  conexao.execute("update pedido set codforma=0 where codforma is null and numped=" + n);
  try {
    db::Query q(conexao, "qryEu");
    q.setSql({"select descricao from cadformapagamento where CodForma in ( select CodForma from "
              "pedido where numped=" +
              n + ")"});
    q.open();
    return q.text("descricao");
  } catch (const std::exception&) {
    return {};
  }
}

std::optional<std::string> paymentCondition(db::Connection& conexao, std::string_view numped) {
  db::Query q(conexao, "qryEu");
  q.setSql({"select moeda from cadmoeda where codmoeda in ( select codmoeda from pedido where "
            "numped=" +
            orderNumber(numped) + ")"});
  q.open();
  if (q.eof()) return std::nullopt;
  return q.text("moeda");
}

std::string sellerLine(db::Connection& conexao, std::string_view codfunc, double codfuncNumber) {
  if (codfuncNumber == 0) return "Venda Direta";
  db::Query q(conexao, "qryFuncionario");
  q.setSql({"select * from cadfunc where codfunc=" + db::sqlNumber(SomenteDigitos(codfunc))});
  q.open();
  return "Vendedor(a): " + q.text("nome");
}

std::string printedAtLine(const DateTime& agora) {
  return "   Impresso em: " + FormatDateTime("dd/mm/yyyy hh:nn:ss", agora);
}

} // namespace fv::printing
