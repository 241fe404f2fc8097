#pragma once
// Commission and profit of one order item, from its base unit value, its quantity, the
// seller's kind and the product's rates and costs.
#include <optional>
#include <string>

namespace fv::db {
class Query;
}

namespace fv::importacao {

// The product and seller columns the figures use; nothing stands for a null column (or,
// where the figures allow it, one that does not read as a number).
struct CommissionInputs {
  std::string tipovendedor;
  std::optional<double> percomis, PerComissExt;
  std::optional<double> iss, perinss, percsll, perirpj, percofins, percdebpiscofins;
  std::optional<double> percustoop, vlcustooperacional, percdebicms, vldebicms, pcusto;
};

struct CommissionProfit {
  double vlcomissao = 0, vllucro = 0, perlucro = 0, vllucroreal = 0, perlucroreal = 0;
  double custoTotal = 0; // T, the total unit cost
};

// From the current rows of the seller and product queries (no row: every column null).
CommissionInputs LerDadosComissao(const db::Query& vendedor, const db::Query& produto);

CommissionProfit CalcularComissaoLucro(double valorBase, double quantidade,
                                       const CommissionInputs& d);

} // namespace fv::importacao
