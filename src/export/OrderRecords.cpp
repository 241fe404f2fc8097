// Orders of the last 15 days with their items (16 and 17), after the price-list fix-up
// of orders stored without one, and deleted orders (28).
#include "export/Exportacao.h"
#include "export/FieldValues.h"
#include "platform/text/TextRoutines.h"

namespace fv::exportacao {

namespace {

const char* codigoTipoPedido(std::string_view tipo) {
  if (tipo == "E") return "1";
  if (tipo == "B") return "2";
  if (tipo == "T") return "3";
  if (tipo == "A") return "4";
  if (tipo == "O") return "5";
  return ""; // an unknown type keeps its place, empty
}

} // namespace

void Exportacao::ExportarPedidos() {
  iniciar("ExportarPedidos");
  executar(qryEu, "update pedido set codListaPreco=0 where codListaPreco is null");
  executar(qryEu, "update pedidotab set codListaPreco=0 where codListaPreco is null");

  // Orders stored without a price list take their seller's tablet table: one statement
  // per table for all sellers, not two per seller (each a scan of the orders).
  executar(qryEu, "update pedido,cadfunc set pedido.codListaPreco=cadfunc.CodTabelaPrecoTablet"
                  " where pedido.codfunc=cadfunc.codfunc and cadfunc.CodTabelaPrecoTablet>0"
                  " and pedido.codListaPreco=0");
  executar(qryEu, "update pedidotab,cadfunc set "
                  "pedidotab.codListaPreco=cadfunc.CodTabelaPrecoTablet"
                  " where pedidotab.codfunc=cadfunc.codfunc and cadfunc.CodTabelaPrecoTablet>0"
                  " and pedidotab.codListaPreco=0");

  db::Query& q = qryEu;
  abrir(q, {"select cadcliente.cpf, cadcliente.cnpj, pedido.numped, pedido.CodMoeda, "
            "pedido.CodForma, pedido.codcli,",
            " pedido.codListaPreco, pedido.codfunc, pedido.vlliquido, pedido.QtItens, "
            "pedido.obs2, pedido.IdItemOrdivo,",
            " pedido.dtpedido, pedido.HrPedido, cadcliente.cliente, pedido.tipopedido",
            " from pedido, cadcliente, pedidoitens", " where pedido.codcli=cadcliente.codcli",
            " and pedidoitens.numped=pedido.numped",
            " and pedido.dtpedido>=ADDDATE(current_date, -15)", " and pedido.Estatistica='S'",
            " group by pedido.numped", " order by pedido.numped"});
  medidor(q.recordCount());
  if (q.eof()) return;
  abrirItensPedidos();
  Columns<"cpf", "cnpj", "numped", "CodMoeda", "CodForma", "codcli", "codListaPreco", "codfunc",
          "vlliquido", "QtItens", "obs2", "IdItemOrdivo", "dtpedido", "HrPedido", "cliente",
          "tipopedido">
      c;
  for (; !q.eof(); q.next()) {
    iniciar("ExportarPedidos");
    linha_ = q.recNo();
    if (linha_ == 1) c.locate(q);
    const std::string documento = q.text(c["cpf"]);
    const std::string valor = VirgulaParaPonto(q.text(c["vlliquido"]));
    const std::string vendedor = q.text(c["codfunc"]);
    arq_.Escrever("16||");
    arq_.EscreverCampo(q.text(c["numped"]));
    arq_.EscreverCampo(q.text(c["CodMoeda"]));
    arq_.EscreverCampo(q.text(c["CodForma"]));
    arq_.Escrever("|01|");
    arq_.EscreverCampo(q.text(c["codcli"]));
    arq_.EscreverCampo(!documento.empty() ? documento : q.text(c["cnpj"]));
    arq_.EscreverCampo(q.text(c["codListaPreco"]));
    arq_.EscreverCampo(vendedor);
    arq_.EscreverCampo("");
    arq_.EscreverCampo(vendedor); // the seller twice: positions 10 and 12
    arq_.Escrever("||");
    arq_.EscreverCampo(dataFormatada(q, c["dtpedido"], "yyyy-mm-dd") + " " +
                       dataFormatada(q, c["HrPedido"], "HH:MM:SS"));
    arq_.EscreverCampo(valor); // the net value goes to positions 16, 17 and 32
    arq_.EscreverCampo(valor);
    arq_.EscreverCampo(q.text(c["QtItens"]));
    arq_.Escrever("||");
    arq_.EscreverCampo(LimparTexto(q.text(c["obs2"])));
    arq_.Escrever("|||");
    arq_.EscreverCampo(codigoTipoPedido(q.raw(c["tipopedido"])));
    arq_.Escrever("||||");
    arq_.EscreverCampo(digitosComoNumero(q.text(c["IdItemOrdivo"])) > 0 ? "1" : "2");
    arq_.EscreverCampo("");
    arq_.EscreverCampo(valor);
    arq_.Escrever("|||0||||||||");
    arq_.FimDeRegistro();

    ExportarItensPedido();

    iniciar("ExportarPedidos");
    linha_ = q.recNo();
    std::string rotulo = q.text(c["numped"]);
    rotulo += " - ";
    rotulo += q.raw(c["cliente"]);
    progresso(rotulo, linha_);
  }
  qryItens.close(); // reads what is left of the stream, so the next statement can run
}

// The items of all the orders about to be written, in one statement instead of one per
// order: the same rows, each order's in the order its own statement would give them (the
// order-item index: product, then item), read as one stream beside the orders, which
// come by order number too.
void Exportacao::abrirItensPedidos() {
  abrirFluxo(qryItens,
             {"select  pedido.numped, pedidoitens.codprod, pedidoitens.vlliq,",
              " pedidoitens.punit, pedidoitens.qt", " FROM pedido, pedidoitens,cadcliente",
              " where pedido.numped = pedidoitens.numped", " and pedido.codcli=cadcliente.codcli",
              " and pedido.dtpedido>=ADDDATE(current_date, -15)", " and pedido.Estatistica='S'",
              " order by pedido.numped, pedidoitens.codprod, pedidoitens.coditem"});
}

// The items (17) of the order on which qryEu stands.
void Exportacao::ExportarItensPedido() {
  const int64_t numped = qryEu.integer("numped");
  iniciar("ExportarItensPedido");
  db::Query& q = qryItens;
  app_.checkStop();
  Columns<"codprod", "numped", "vlliq", "punit", "qt"> c;
  c.locate(q);
  while (!q.eof() && q.integer(c["numped"]) < numped)
    q.next();
  for (linha_ = 1; !q.eof() && q.integer(c["numped"]) == numped; ++linha_, q.next()) {
    const std::string preco = VirgulaParaPonto(q.text(c["punit"]));
    arq_.Escrever("17||");
    arq_.EscreverCampo(q.text(c["codprod"]));
    arq_.EscreverCampo(q.text(c["numped"]));
    arq_.Escrever("||");
    arq_.EscreverCampo(VirgulaParaPonto(q.text(c["vlliq"])));
    arq_.EscreverCampo(preco);
    arq_.EscreverCampo(preco); // the unit price twice: positions 7 and 8
    arq_.EscreverCampo(VirgulaParaPonto(q.text(c["qt"])));
    arq_.Escrever("|||||||||||||||||");
    app_.checkStop();
    arq_.FimDeRegistro();
  }
  fimDoEscritor();
}

void Exportacao::ExportarPedidosExcluidos() {
  iniciar("ExportarPedidosExcluidos");
  db::Query& q = qryEu;
  abrir(q, {"select * from pedidoexcluido "});
  Columns<"numped", "CodFunc"> c;
  registros(q, c, "numped", [&] {
    arq_.Escrever("28|");
    arq_.EscreverCampo(q.text(c["numped"]));
    arq_.EscreverUltimoCampo(q.text(c["CodFunc"])); // the last field has no "|"
  });
}

} // namespace fv::exportacao
