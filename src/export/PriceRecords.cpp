// Prices by price table (13): a price-list record per priced item of a table with a list,
// a derived record per product for an active table without one (product prices raised
// by the table's variation, with the product's current promotion), or one default
// record per product when no table is active.
#include "export/CurrentPromotions.h"
#include "export/Exportacao.h"
#include "export/FieldValues.h"
#include "platform/text/TextRoutines.h"

#include <algorithm>

namespace fv::exportacao {

namespace {

using ColunasProduto =
    Columns<"codprod", "und", "punit", "vlmenorpreco", "PrAtacado", "MenorPrAtacado",
            "MultiploAtacado", "TipoFracionamento", "DescontoTablet", "descricao", "dtcadastro">;

// Positions 4 to 6 of a record built from the product's own prices: wholesale multiple,
// price and discount room.
struct Precos {
  std::string multiplo, preco, desconto;
};

// The default table: the unit price, or the wholesale package price when the tablet
// sells by wholesale price and the product has one.
Precos precosPadrao(const db::Query& q, const ColunasProduto& c, bool precoUnitario) {
  const double preco = q.number(c["punit"]);
  const double atacado = q.number(c["PrAtacado"]);
  const std::string multiplo = q.text(c["MultiploAtacado"]);
  if (precoUnitario) {
    const double menor = q.number(c["vlmenorpreco"]);
    // The price is not cut to 8 characters here, unlike in the derived record.
    return {multiplo, formatarComPonto("0.00", preco),
            menor < preco ? percentualDesconto(preco, menor) : "0"};
  }
  if (atacado > 0) // three decimals here, two in the derived record
    return {
        multiplo,
        VirgulaParaPonto(corte(FormatFloat("0.000", q.number(c["MultiploAtacado"]) * atacado), 8)),
        percentualDesconto(atacado, q.number(c["MenorPrAtacado"]))};
  return {"", formatarComPonto("0.00", preco),
          formatarComPonto("0.00", q.number(c["DescontoTablet"]))};
}

// A derived table: the same prices raised by the table's variation (v = PercVariacao / 100),
// the discount room taken on the raised prices where the statement has not computed it.
Precos precosDerivados(const db::Query& q, const ColunasProduto& c, bool precoUnitario, double v) {
  const double preco = q.number(c["punit"]);
  const double atacado = q.number(c["PrAtacado"]);
  const double precoTabela = preco + preco * v;
  const std::string multiplo = q.text(c["MultiploAtacado"]);
  if (precoUnitario)
    return {multiplo, VirgulaParaPonto(corte(FormatFloat("0.00", precoTabela), 8)),
            formatarComPonto("0.00", q.number(c["DescontoTablet"]))};
  if (atacado > 0) {
    const double atacadoTabela = atacado + atacado * v;
    const double menor = q.number(c["MenorPrAtacado"]);
    return {multiplo,
            VirgulaParaPonto(
                corte(FormatFloat("0.00", q.number(c["MultiploAtacado"]) * atacadoTabela), 8)),
            percentualDesconto(atacadoTabela, menor + menor * v)};
  }
  const double menor = q.number(c["vlmenorpreco"]);
  return {"", VirgulaParaPonto(corte(FormatFloat("0.00", precoTabela), 8)),
          percentualDesconto(precoTabela, menor + menor * v)};
}

const char* fracionado(std::string_view tipo) {
  return tipo == "INTEIRO" ? "0" : "1";
}

} // namespace

void Exportacao::ExportarPrecosPorTabela() {
  iniciar("ExportarPrecosPorTabela");
  // No lowest price may stand above its price.
  executar(qryEu, "update cadprod set vlmenorpreco=punit where vlmenorpreco>punit");
  executar(qryEu, "update cadprod set MenorPrAtacado=PrAtacado where MenorPrAtacado>PrAtacado");

  std::vector<std::string> produtos = {
      "select *,ifnull(round(((punit-vlmenorpreco)/punit) *100,2),0) DescontoTablet",
      " from cadprod,cadsecao where cadprod.Excluido='N'", " and cadprod.ForaDeLinha='N'",
      " and length(trim(cadprod.descricao))>5"};
  if (parametro("verestoque") == "S") produtos.push_back(" and cadprod.qtestoque>0");
  produtos.push_back(" and cadsecao.codsecao=cadprod.codsecao");
  // The product set is read as a stream at each walk; its range is the products' estimate.
  medidor(estimar("cadprod"));
  const bool precoUnitario = parametro("PrecoTablet") == "V";

  abrir(qryTabelas, {"select * from CadTabPrecos where ativo='1'"});
  if (qryTabelas.eof()) {
    escreverPorProduto(produtos, "01", std::nullopt, precoUnitario);
  } else {
    // A list's range is the estimate of every list's items; its first row tells whether
    // the table has a list at all.
    const int64_t itensEstimados = estimar("tabprecositens");
    const int codtab = qryTabelas.fieldIndex("codtab");
    for (; !qryTabelas.eof(); qryTabelas.next()) {
      const std::string tabela = qryTabelas.text(codtab);
      std::vector<std::string> lista = {
          " select  tabprecositens.Id,  tabprecositens.codtab, tabprecositens.codprod, ",
          " tabprecositens.preco,  tabprecositens.menorpreco, cadprod.und,",
          " cadprod.descricao,cadprod.TipoFracionamento,ifnull(cadtabprecos.MaxDesc,0) MaxDesc,",
          " ifnull(round(((tabprecositens.preco-tabprecositens.menorpreco)/"
          "tabprecositens.preco)*100,2),0) DescontoTablet",
          " from tabprecositens, cadprod,cadtabprecos",
          " where tabprecositens.codprod = cadprod.codprod",
          " and cadtabprecos.CodTab=tabprecositens.codtab",
          " and tabprecositens.codtab=" + db::sqlNumber(tabela),
          " and tabprecositens.preco>0"};
      abrirFluxo(qryPrecos, std::move(lista));
      if (!qryPrecos.eof()) {
        medidor(itensEstimados);
        escreverListaDePrecos();
      } else {
        qryPrecos.close();
        escreverPorProduto(produtos, tabela, qryTabelas.number("PercVariacao") / 100,
                           precoUnitario);
      }
    }
  }
  fimDoEscritor();
}

// One record per priced item of the table, in the order returned.
void Exportacao::escreverListaDePrecos() {
  db::Query& q = qryPrecos;
  Columns<"codprod", "codtab", "und", "preco", "descricao", "TipoFracionamento", "MaxDesc",
          "DescontoTablet">
      c;
  for (; !q.eof(); q.next()) {
    linha_ = q.recNo();
    if (linha_ == 1) c.locate(q);
    arq_.Escrever("13|");
    arq_.EscreverCampo(corte(FormatFloat("000", q.number(c["codprod"])), 15));
    arq_.EscreverCampo(FormatFloat("0", q.number(c["codtab"])));
    arq_.EscreverCampo(corte(LimparTexto(q.text(c["und"])), 3));
    arq_.EscreverCampo("");
    arq_.EscreverCampo(formatarComPonto("0.00", q.number(c["preco"])));
    arq_.EscreverCampo(
        formatarComPonto("0.00", std::max(q.number(c["DescontoTablet"]), q.number(c["MaxDesc"]))));
    arq_.EscreverCampo(fracionado(q.text(c["TipoFracionamento"])));
    arq_.Escrever("|||");
    progresso(q.raw(c["descricao"]), linha_);
    arq_.FimDeRegistro();
  }
  fimDoFluxo(linha_);
}

// One record per product of the product set: of the default table "01" when no table is
// active (no variation), or of an active table without a price list, its prices raised by
// the table's variation and with the product's current promotion.
void Exportacao::escreverPorProduto(const std::vector<std::string>& produtos,
                                    std::string_view tabela, std::optional<double> variacao,
                                    bool precoUnitario) {
  db::Query& q = qryProd;
  CurrentPromotions promocoes;
  if (variacao) withRetries(qryTeste, [&] { promocoes.carregar(qryTeste); });
  abrirFluxo(q, produtos);
  ColunasProduto c;
  for (q.first(); !q.eof(); q.next()) {
    linha_ = q.recNo();
    if (linha_ == 1) c.locate(q);
    const Precos p = variacao ? precosDerivados(q, c, precoUnitario, *variacao)
                              : precosPadrao(q, c, precoUnitario);
    arq_.Escrever("13|");
    arq_.EscreverCampo(corte(FormatFloat("000", q.number(c["codprod"])), 15));
    arq_.EscreverCampo(tabela);
    arq_.EscreverCampo(corte(LimparTexto(q.text(c["und"])), 3));
    arq_.EscreverCampo(p.multiplo);
    arq_.EscreverCampo(p.preco);
    arq_.EscreverCampo(p.desconto);
    arq_.EscreverCampo(fracionado(q.text(c["TipoFracionamento"])));
    if (variacao) {
      arq_.Escrever(promocoes.campos(q.raw(c["codprod"])));
    } else {
      arq_.Escrever("|||");
      arq_.EscreverCampo(dataObrigatoria(q, c["dtcadastro"], "yyyy-mm-dd HH:MM:SS"));
      arq_.Escrever("|||");
    }
    progresso(q.raw(c["descricao"]), linha_);
    arq_.FimDeRegistro();
  }
  fimDoFluxo(linha_);
}

} // namespace fv::exportacao
