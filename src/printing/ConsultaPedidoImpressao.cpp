#include "printing/ConsultaPedidoImpressao.h"

#include <numeric>

namespace fv::printing {

namespace {

const std::vector<std::string_view> kSelectLines = {
    "SELECT pedido.obs2,if ( Veiculo='N',referencia, TWchassi) "
    "referencia,cadprod.indbanho,cadprod.indouro,cadprod.indmaodeobra, "
    "pedido.numped,pedido.dtpedido,cadcliente.codcli,pedido.codfunc,",
    " ifnull (trim(pedido.cliente),cadcliente.cliente) "
    "cliente,pedido.vlliquido,cadcliente.numero,cadcliente.tel1,",
    " pedidoitens.codprod,pedido.vldesconto,Pedido.PontoReferencia,",
    " ifnull(pedidoitens.qtRelativa, pedidoitens.qt) qt,cadprod.ean13,",
    " if (pedidoitens.qtRelativa is null,",
    " pedidoitens.punit ,",
    " pedidoitens.vlliq/pedidoitens.qtRelativa) punit,",
    " pedidoitens.vlliq,",
    " ifnull(concat(cadprod.descricao,' ',pedidoitens.dimensao),cadprod.descricao) descricao,",
    " cadcliente.endereco,cadcliente.bairro,cadcliente.cidade,",
    " Pedido.dtprevisao, cadcliente.fantasia,",
    " pedido.indice,cadprod.indouro,cadprod.indmaodeobra,cadprod.indbanho,",
    " cadcliente.uf,pedido.tipopedido,pedido.dtfatura,pedido.faturado,cadprod.und,cadcliente.cep",
    ",cadcliente.cnpj,cadcliente.cpf,cadcliente.PontoReferencia",
    ",cadcliente.ie",
    ",pedido.ModFrete",
    " FROM pedido,cadcliente,pedidoitens,cadprod",
    " WHERE pedido.codcli=cadcliente.codcli"};

} // namespace

PrintParameters readPrintParameters(db::Connection& conexao) {
  db::Query q(conexao, "qryParametos");
  q.setSql({"select * from cadparametos"});
  q.open();
  PrintParameters p;
  p.ordemDescricao = q.text("OrdemDescricao") != "N";
  p.imprCabecalho = q.text("ImprCabecalho") == "S";
  return p;
}

CompanyData readCompany(db::Connection& conexao) {
  db::Query q(conexao, "qryEmpresa");
  q.setSql({"select * from cadempresa"});
  q.open();
  return {q.text("fantasia"), q.text("endereco"), q.text("numero"),
          q.text("bairro"),   q.text("cep"),      q.text("cidade"),
          q.text("uf"),       q.text("telefone"), q.text("cnpj")};
}

void ConsultaPedidoImpressao(db::Connection& conexao, db::Query& qryPedido,
                             std::string_view PedidoAtual, const PrintParameters& parametros,
                             StatementForm form) {
  std::vector<std::string> lines;
  const std::string numped = " AND pedido.numped=" + conexao.sqlText(PedidoAtual);
  if (form == StatementForm::Lines) {
    lines.assign(kSelectLines.begin(), kSelectLines.end());
    lines.push_back(numped);
    lines.push_back(" AND pedidoitens.numped=pedido.numped");
    lines.push_back(" and pedidoitens.codprod=cadprod.codprod");
  } else {
    std::string one;
    for (std::string_view l : kSelectLines)
      one += l;
    lines.push_back(one + numped + " AND pedidoitens.numped=pedido.numped" +
                    " and pedidoitens.codprod=cadprod.codprod");
  }
  lines.push_back(parametros.ordemDescricao ? " ORDER BY cadprod.descricao"
                                            : " ORDER BY PEDIDOITENS.CODITEM");
  qryPedido.close();
  qryPedido.setSql(std::move(lines));
  qryPedido.open();
}

double PrintedOrder::quantityTotal() const {
  return std::accumulate(items.begin(), items.end(), 0.0,
                         [](double sum, const PrintedItem& i) { return sum + i.qt; });
}

double PrintedOrder::grossTotal() const {
  return std::accumulate(items.begin(), items.end(), 0.0,
                         [](double sum, const PrintedItem& i) { return sum + i.subtotal(); });
}

PrintedOrder readPrintedOrder(db::Query& q) {
  q.first();
  PrintedOrder o;
  o.numped = q.text("numped");
  o.numpedNumber = q.number("numped");
  o.dtpedido = q.text("dtpedido");
  o.dtprevisao = q.text("dtprevisao");
  o.codfunc = q.text("codfunc");
  o.codfuncNumber = q.number("codfunc");
  o.codcliNumber = q.number("codcli");
  o.tipopedido = q.text("tipopedido");
  o.obs2 = q.text("obs2");
  o.vlliquido = q.number("vlliquido");
  o.cliente = q.text("cliente");
  o.fantasia = q.text("fantasia");
  o.endereco = q.text("endereco");
  o.numero = q.text("numero");
  o.bairro = q.text("bairro");
  o.cidade = q.text("cidade");
  o.uf = q.text("uf");
  o.cep = q.text("cep");
  o.tel1 = q.text("tel1");
  o.cnpj = q.text("cnpj");
  o.cpf = q.text("cpf");
  o.PontoReferencia = q.text("PontoReferencia");
  for (; !q.eof(); q.next()) {
    PrintedItem i;
    i.codprod = q.text("codprod");
    i.codprodNumber = q.number("codprod");
    i.referencia = q.text("referencia");
    i.descricao = q.text("descricao");
    i.und = q.text("und");
    i.qtText = q.text("qt");
    i.qt = q.number("qt");
    i.punit = q.number("punit");
    o.items.push_back(std::move(i));
  }
  q.first();
  return o;
}

} // namespace fv::printing
