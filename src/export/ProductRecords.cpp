// Products (15): every product with a usable description and a section, with a flag
// telling the tablet whether it may be sold.
#include "export/Exportacao.h"
#include "export/FieldValues.h"
#include "platform/text/TextRoutines.h"

namespace fv::exportacao {

void Exportacao::ExportarProdutos() {
  iniciar("ExportarProdutos");
  const bool verEstoque = parametro("verestoque") == "S";
  db::Query& q = qryProd;
  std::vector<std::string> produtos = {"select * from cadprod,cadsecao where ",
                                       "  length(trim(cadprod.descricao))>5",
                                       " and cadsecao.codsecao=cadprod.codsecao"};
  const int64_t estimado = estimar("cadprod");
  abrirFluxo(q, std::move(produtos));
  Columns<"codprod", "codsecao", "CodMarca", "descricao", "und", "qtestoque", "punit",
          "vlmenorpreco", "MultiploAtacado", "EnviaTablet", "Excluido", "ForaDeLinha", "referencia",
          "NomenclaturaMercosul">
      c;
  medidor(estimado);
  app_.checkStop();
  registros(q, estimado, c, "descricao", [&] {
    const std::string unidade = LimparTexto(q.text(c["und"]));
    const double preco = q.number(c["punit"]);
    const double menor = q.number(c["vlmenorpreco"]);
    const std::string estoque = q.text(c["qtestoque"]);

    // May the tablet sell it: sent to the tablet, not both deleted and out of line, and
    // in stock when the ERP checks stock.
    const char* disponivel;
    if (q.text(c["EnviaTablet"]) != "S")
      disponivel = "0";
    else if (q.text(c["Excluido"]) != "N" && q.text(c["ForaDeLinha"]) != "N")
      disponivel = "0";
    else if (!verEstoque)
      disponivel = "1";
    else
      disponivel = q.number(c["qtestoque"]) > 0 ? "1" : "0";

    arq_.Escrever("15|");
    arq_.EscreverCampo(corte(FormatFloat("000", q.number(c["codprod"])), 15));
    arq_.EscreverCampo(q.text(c["codsecao"]));
    arq_.EscreverCampo(q.text(c["CodMarca"]));
    arq_.EscreverCampo(corte(LimparTexto(q.text(c["descricao"])) + " " + unidade, 100));
    arq_.EscreverCampo(VirgulaParaPonto(corte(estoque, 8)));
    arq_.EscreverCampo(corte(unidade, 3));
    arq_.EscreverCampo(VirgulaParaPonto(corte(FormatFloat("0.000", preco), 8)));
    arq_.EscreverCampo(menor == preco ? "0" : "1");
    arq_.EscreverCampo("0");
    arq_.EscreverCampo(percentualDesconto(preco, menor));
    arq_.Escrever("|0|0|0|0|0|");
    arq_.EscreverCampo("Embalagem: 1X" + q.text(c["MultiploAtacado"]));
    arq_.Escrever("0|0|");
    arq_.EscreverCampo(disponivel);
    arq_.EscreverCampo("0");
    arq_.EscreverCampo(q.text(c["referencia"]));
    arq_.EscreverCampo("");
    arq_.EscreverCampo(q.text(c["NomenclaturaMercosul"]));
    arq_.Escrever("1|1|");
  });
}

} // namespace fv::exportacao
