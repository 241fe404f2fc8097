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

const char* const kProduto[] = {"codprod",         "und",
                                "punit",           "vlmenorpreco",
                                "PrAtacado",       "MenorPrAtacado",
                                "MultiploAtacado", "TipoFracionamento",
                                "DescontoTablet",  "descricao",
                                "dtcadastro"};
enum {
  codprod,
  und,
  punit,
  vlmenorpreco,
  PrAtacado,
  MenorPrAtacado,
  MultiploAtacado,
  TipoFracionamento,
  DescontoTablet,
  descricao,
  dtcadastro
};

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
  abrir(qryProd, std::move(produtos));
  medidor(qryProd.recordCount());
  const bool precoUnitario = parametro("PrecoTablet") == "V";

  abrir(qryTabelas, {"select * from CadTabPrecos where ativo='1'"});
  if (qryTabelas.eof()) {
    escreverPadrao(precoUnitario);
  } else {
    const int codtab = qryTabelas.fieldIndex("codtab");
    for (; !qryTabelas.eof(); qryTabelas.next()) {
      const std::string tabela = qryTabelas.text(codtab);
      abrir(qryPrecos,
            {" select  tabprecositens.Id,  tabprecositens.codtab, tabprecositens.codprod, ",
             " tabprecositens.preco,  tabprecositens.menorpreco, cadprod.und,",
             " cadprod.descricao,cadprod.TipoFracionamento,ifnull(cadtabprecos.MaxDesc,0) MaxDesc,",
             " ifnull(round(((tabprecositens.preco-tabprecositens.menorpreco)/"
             "tabprecositens.preco)*100,2),0) DescontoTablet",
             " from tabprecositens, cadprod,cadtabprecos",
             " where tabprecositens.codprod = cadprod.codprod",
             " and cadtabprecos.CodTab=tabprecositens.codtab",
             " and tabprecositens.codtab=" + db::sqlNumber(tabela), " and tabprecositens.preco>0"});
      if (!qryPrecos.eof())
        escreverListaDePrecos();
      else
        escreverDerivados(tabela, qryTabelas.number("PercVariacao") / 100, precoUnitario);
    }
  }
  fimDoEscritor();
}

// One record per priced item of the table, in the order returned.
void Exportacao::escreverListaDePrecos() {
  db::Query& q = qryPrecos;
  medidor(q.recordCount());
  static const char* const nomes[] = {"codprod", "codtab",        "und",
                                      "preco",   "descricao",     "TipoFracionamento",
                                      "MaxDesc", "DescontoTablet"};
  enum { codprod, codtab, und, preco, descricao, TipoFracionamento, MaxDesc, DescontoTablet };
  std::array<int, std::size(nomes)> c{};
  for (; !q.eof(); q.next()) {
    linha_ = q.recNo();
    if (linha_ == 1) c = campos(q, nomes);
    arq_.Escrever("13|");
    arq_.EscreverCampo(corte(FormatFloat("000", q.number(c[codprod])), 15));
    arq_.EscreverCampo(FormatFloat("0", q.number(c[codtab])));
    arq_.EscreverCampo(corte(LimparTexto(q.text(c[und])), 3));
    arq_.EscreverCampo("");
    arq_.EscreverCampo(formatarComPonto("0.00", q.number(c[preco])));
    arq_.EscreverCampo(
        formatarComPonto("0.00", std::max(q.number(c[DescontoTablet]), q.number(c[MaxDesc]))));
    arq_.EscreverCampo(fracionado(q.text(c[TipoFracionamento])));
    arq_.Escrever("|||");
    progresso(q.raw(c[descricao]), linha_);
    arq_.FimDeRegistro();
  }
}

// With no active table, one record of table "01" per product, from its own prices.
void Exportacao::escreverPadrao(bool precoUnitario) {
  db::Query& q = qryProd;
  std::array<int, std::size(kProduto)> c{};
  for (q.first(); !q.eof(); q.next()) {
    linha_ = q.recNo();
    if (linha_ == 1) c = campos(q, kProduto);
    const double preco = q.number(c[punit]);
    const double atacado = q.number(c[PrAtacado]);
    arq_.Escrever("13|");
    arq_.EscreverCampo(corte(FormatFloat("000", q.number(c[codprod])), 15));
    arq_.EscreverCampo("01");
    arq_.EscreverCampo(corte(LimparTexto(q.text(c[und])), 3));
    if (precoUnitario) {
      const double menor = q.number(c[vlmenorpreco]);
      arq_.EscreverCampo(q.text(c[MultiploAtacado]));
      arq_.EscreverCampo(formatarComPonto("0.00", preco));
      arq_.EscreverCampo(menor < preco ? percentualDesconto(preco, menor) : "0");
    } else if (atacado > 0) {
      arq_.EscreverCampo(q.text(c[MultiploAtacado]));
      arq_.EscreverCampo(
          VirgulaParaPonto(corte(FormatFloat("0.000", q.number(c[MultiploAtacado]) * atacado), 8)));
      arq_.EscreverCampo(percentualDesconto(atacado, q.number(c[MenorPrAtacado])));
    } else {
      arq_.EscreverCampo("");
      arq_.EscreverCampo(formatarComPonto("0.00", preco));
      arq_.EscreverCampo(formatarComPonto("0.00", q.number(c[DescontoTablet])));
    }
    arq_.EscreverCampo(fracionado(q.text(c[TipoFracionamento])));
    arq_.Escrever("|||");
    arq_.EscreverCampo(dataObrigatoria(q, c[dtcadastro], "yyyy-mm-dd HH:MM:SS"));
    arq_.Escrever("|||");
    progresso(q.raw(c[descricao]), linha_);
    arq_.FimDeRegistro();
  }
}

// An active table without a price list: one record per product, its prices raised by
// the table's variation, with the product's current promotion.
void Exportacao::escreverDerivados(const std::string& tabela, double variacao, bool precoUnitario) {
  db::Query& q = qryProd;
  CurrentPromotions promocoes;
  if (q.recordCount() > 0) promocoes.carregar(qryTeste);
  std::array<int, std::size(kProduto)> c{};
  for (q.first(); !q.eof(); q.next()) {
    linha_ = q.recNo();
    if (linha_ == 1) c = campos(q, kProduto);
    const double preco = q.number(c[punit]);
    const double atacado = q.number(c[PrAtacado]);
    const double precoTabela = preco + preco * variacao;
    arq_.Escrever("13|");
    arq_.EscreverCampo(corte(FormatFloat("000", q.number(c[codprod])), 15));
    arq_.EscreverCampo(tabela);
    arq_.EscreverCampo(corte(LimparTexto(q.text(c[und])), 3));
    if (precoUnitario) {
      arq_.EscreverCampo(q.text(c[MultiploAtacado]));
      arq_.EscreverCampo(VirgulaParaPonto(corte(FormatFloat("0.00", precoTabela), 8)));
      arq_.EscreverCampo(formatarComPonto("0.00", q.number(c[DescontoTablet])));
    } else if (atacado > 0) {
      const double atacadoTabela = atacado + atacado * variacao;
      const double menor = q.number(c[MenorPrAtacado]);
      arq_.EscreverCampo(q.text(c[MultiploAtacado]));
      arq_.EscreverCampo(VirgulaParaPonto(
          corte(FormatFloat("0.00", q.number(c[MultiploAtacado]) * atacadoTabela), 8)));
      arq_.EscreverCampo(percentualDesconto(atacadoTabela, menor + menor * variacao));
    } else {
      const double menor = q.number(c[vlmenorpreco]);
      arq_.EscreverCampo("");
      arq_.EscreverCampo(VirgulaParaPonto(corte(FormatFloat("0.00", precoTabela), 8)));
      arq_.EscreverCampo(percentualDesconto(precoTabela, menor + menor * variacao));
    }
    arq_.EscreverCampo(fracionado(q.text(c[TipoFracionamento])));
    arq_.Escrever(promocoes.campos(q.raw(c[codprod])));
    progresso(q.raw(c[descricao]), linha_);
    arq_.FimDeRegistro();
  }
}

} // namespace fv::exportacao
