// The order's totals, costs, commission and margins from its item rows.
#include "import/Numbers.h"
#include "import/Operations.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/text/TextRoutines.h"

#include <charconv>
#include <vector>

namespace fv::importacao {

namespace {

// The aggregate select of an order's items, without its "group by", over the order and item
// tables given (the audit copies for the audit-only totals).
std::vector<std::string> LinhasAgregado(const std::string& itens, const std::string& pedido,
                                        const std::string& numero) {
  const std::string i = itens + ".", p = pedido + ".";
  return {
      " SELECT sum(" + i + "qt) qt,",
      " ifnull((" + p + "vldesconto),0) Desconto,",
      " ifnull(sum(" + i + "vlliq),0) TotalReal,",
      " ifnull(sum(" + i + "vlliq),0) - (ifnull((" + p + "vldesconto),0)) TotalLiquido    ,",
      " ifnull(SUM(" + i + "vlcusto),0) vlcusto,",
      " ifnull(SUM(" + i + "vlcomissao),0) vlcomissao,",
      " ifnull(SUM(" + i + "QT*(" + i + "PUNIT-" + i + "VLLUCRO)),0) VLPCUSTOVENDA,",
      " ifnull(round( (((SUM(" + i + "vlliq))-SUM(" + i + "QT*(" + i + "PUNIT-" + i +
          "VLLUCRO)))*100)/(SUM(" + i + "vlliq)),3),0) PERLUCRO,",
      " ifnull(SUM(" + i + "PCUSTO*" + i + "qt),0) VLPCUSTOVENDAREAL,",
      " ((ifnull(sum(" + i + "VLLUCROREAL),0)-" + p + "vldesconto)*100)/ ifnull(sum(" + i +
          "vlliq),0) PERLUCROREAL",
      " FROM " + itens + "," + pedido,
      " where " + p + "numped=" + i + "numped",
      " and " + i + "numped=" + numero,
  };
}

// The number text of an extended-precision value: its 15 significant digits are taken from
// the extended value itself (rounding it to a double first can move the last digit). Any
// 15-digit decimal survives the trip through a double unchanged.
std::string TextoNumeroEstendido(long double valor) {
  char digitos[64];
  auto fim =
      std::to_chars(digitos, digitos + sizeof digitos, valor, std::chars_format::scientific, 14)
          .ptr;
  double arredondado = 0;
  std::from_chars(digitos, fim, arredondado);
  return TextoNumero(arredondado);
}

std::string Coluna(const db::Query& q, const char* nome) {
  return VirgulaParaPonto(q.text(nome));
}

std::string Atualizacao(const db::Query& q, const std::string& tabela, const std::string& numero) {
  const std::string totalLiquido = SqlNumero(Coluna(q, "TotalLiquido"));
  const std::string comissao = SqlNumero(Coluna(q, "vlcomissao"));
  const long double liquido = q.number("TotalLiquido");
  const long double custoReal = q.number("VLPCUSTOVENDAREAL");
  const long double margemReal = (liquido - custoReal) * 100 / liquido;
  std::string sql = "update " + tabela + " set   vltotal=" + SqlNumero(Coluna(q, "TotalReal"));
  sql += ",vlliquido=" + totalLiquido;
  sql += ",vlorigin=" + totalLiquido;
  sql += ",vldesconto=" + SqlNumero(Coluna(q, "Desconto"));
  sql += ",vlcusto=" + SqlNumero(Coluna(q, "vlcusto"));
  sql += ",vlcomissao=" + comissao;
  sql += ",PercComiss=" + VirgulaParaPonto("(" + comissao + "*100)/" + totalLiquido) + " ";
  sql += ",perlucro=" + SqlNumero(Coluna(q, "PERLUCRO"));
  sql += ",perlucroreal=" + SqlNumero(TextoNumeroEstendido(margemReal));
  sql += ",vlpcustovenda=" + SqlNumero(Coluna(q, "VLPCUSTOVENDA"));
  sql += ",vlpcustovendareal=" + SqlNumero(Coluna(q, "VLPCUSTOVENDAREAL"));
  sql += " where numped=" + numero;
  return sql;
}

// An update the import carries on after when it fails (at the end of the run and after each
// item): building it counts as part of it. Only a value the totals' arithmetic cannot store
// is passed over; a lost connection, a lock, a deadlock or a cluster conflict fails the order
// (the server may have undone it already).
void AtualizarIgnorandoFalha(Importacao& imp, const db::Query& q, const std::string& tabela,
                             const std::string& numero) {
  try {
    imp.con().execute(Atualizacao(q, tabela, numero));
  } catch (const std::exception&) {
    // At the end of the run, outside any order, there is no transaction to lose.
    if (imp.inOrder) imp.ignoreStatementError(true);
  }
}

} // namespace

void RecalcularTotaisPedido(Importacao& imp, const std::string& numero, TotalsMode forma) {
  db::Query q(imp.con(), "qryTotal");
  std::string N;
  if (forma == TotalsMode::FimDaImportacao) {
    N = SomenteDigitos(numero);
    auto linhas = LinhasAgregado("pedidoitens", "pedido", N);
    linhas.push_back(" group by pedido.numped");
    q.setSql(std::move(linhas));
  } else {
    N = db::sqlNumber(numero);
    const bool auditoria = forma == TotalsMode::Auditoria;
    std::string umaLinha;
    for (const auto& linha : LinhasAgregado(auditoria ? "pedidoitenstab" : "pedidoitens",
                                            auditoria ? "pedidotab" : "pedido", N))
      umaLinha += linha;
    umaLinha += auditoria ? " group by pedidotab.numped" : " group by pedido.numped";
    q.setSql({umaLinha});
  }
  q.open();
  const double totalLiquido = q.number("TotalLiquido"); // no row reads as zero

  switch (forma) {
  case TotalsMode::FimDaImportacao:
    if (totalLiquido != 0) AtualizarIgnorandoFalha(imp, q, "pedido", N);
    break;
  case TotalsMode::PorItem:
    if (totalLiquido > 0 && !imp.session().PedidoFaturado) {
      AtualizarIgnorandoFalha(imp, q, "pedido", N);
      AtualizarIgnorandoFalha(imp, q, "pedidotab", N);
    }
    break;
  case TotalsMode::Auditoria:
    if (totalLiquido != 0) imp.con().execute(Atualizacao(q, "pedidotab", N));
    break;
  }
}

} // namespace fv::importacao
