#include "import/CalcularComissaoLucro.h"

#include "platform/db/Query.h"
#include "platform/text/Errors.h"
#include "platform/text/Format.h"

#include <cmath>

namespace fv::importacao {

namespace {

// A column as a number; nothing when it is null, absent or not a number.
std::optional<double> coluna(const db::Query& q, const char* nome) {
  int i = q.findField(nome);
  if (i < 0 || q.isNull(i)) return std::nullopt;
  try {
    return StrToFloat(q.text(i));
  } catch (const ConversionError&) {
    return std::nullopt;
  }
}

// A figure stored in double precision; a computation that fails gives 0.
double figura(long double v) {
  return std::isfinite(v) ? static_cast<double>(v) : 0;
}

double taxa(const std::optional<double>& percentual, long double v) {
  return percentual ? figura(*percentual / 100.0L * v) : 0;
}

} // namespace

CommissionInputs LerDadosComissao(const db::Query& vendedor, const db::Query& produto) {
  CommissionInputs d;
  int tipo = vendedor.findField("tipovendedor");
  if (tipo >= 0) d.tipovendedor = vendedor.text(tipo);
  d.percomis = coluna(produto, "percomis");
  d.PerComissExt = coluna(produto, "PerComissExt");
  d.iss = coluna(produto, "iss");
  d.perinss = coluna(produto, "perinss");
  d.percsll = coluna(produto, "percsll");
  d.perirpj = coluna(produto, "perirpj");
  d.percofins = coluna(produto, "percofins");
  d.percdebpiscofins = coluna(produto, "percdebpiscofins");
  d.percustoop = coluna(produto, "percustoop");
  d.vlcustooperacional = coluna(produto, "vlcustooperacional");
  d.percdebicms = coluna(produto, "percdebicms");
  d.vldebicms = coluna(produto, "vldebicms");
  d.pcusto = coluna(produto, "pcusto");
  return d;
}

CommissionProfit CalcularComissaoLucro(double valorBase, double quantidade,
                                       const CommissionInputs& d) {
  const long double V = valorBase, Q = quantidade;
  CommissionProfit r;
  const auto& taxaComissao = d.tipovendedor == "I" ? d.percomis : d.PerComissExt;
  r.vlcomissao = taxa(taxaComissao, V); // the quantity does not enter the commission

  const double iss = taxa(d.iss, V);
  const double inss = taxa(d.perinss, V);
  const double csll = taxa(d.percsll, V);
  const double irpj = taxa(d.perirpj, V);
  const double cofins = taxa(d.percofins, V);
  const double pisCofins = taxa(d.percdebpiscofins, V);
  // Operating cost and ICMS debit are amounts, switched on by their percentage columns.
  const double custoOperacional = d.percustoop ? d.vlcustooperacional.value_or(0) : 0;
  const double icms = d.percdebicms ? d.vldebicms.value_or(0) : 0;
  const double custo = d.pcusto.value_or(0);

  long double T = custo;
  T += icms;
  T += iss;
  T += pisCofins;
  T += r.vlcomissao;
  T += inss;
  T += custoOperacional;
  T += irpj;
  T += csll;
  T += cofins;
  r.custoTotal = figura(T);

  const long double Tt = r.custoTotal;
  const long double C2 = d.pcusto.value_or(0);
  r.vllucro = figura(V * Q - Tt * Q);
  r.vllucroreal = figura(V * Q - C2 * Q);
  // A zero base value makes both percentages fail, which gives 0.
  r.perlucro = V == 0 ? 0 : figura((V - Tt) * 100 / V);
  r.perlucroreal = V == 0 ? 0 : figura((V - C2) * 100 / V);
  return r;
}

} // namespace fv::importacao
