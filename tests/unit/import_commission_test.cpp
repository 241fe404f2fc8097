// Commission and profit of an item without the database.
#include "import/CalcularComissaoLucro.h"

#include <gtest/gtest.h>

namespace fv::importacao {
namespace {

TEST(CalcularComissaoLucro, FiguresOfTheSellerAndProduct) {
  CommissionInputs base;
  base.tipovendedor = "I";
  base.percomis = 5;
  base.PerComissExt = 8;
  base.pcusto = 10;

  struct Case {
    const char* what;
    CommissionInputs d;
    double V, Q;
    CommissionProfit expected;
  };
  CommissionInputs externo = base;
  externo.tipovendedor = "";
  CommissionInputs semTaxa = base;
  semTaxa.percomis.reset();
  CommissionInputs operacional = base;
  operacional.percustoop = 50; // switches the amount on, whatever its value
  operacional.vlcustooperacional = 2;
  CommissionInputs semOperacional = base;
  semOperacional.vlcustooperacional = 2; // no percustoop: not counted
  CommissionInputs impostos = base;
  impostos.iss = 2;
  impostos.perinss = 1;
  impostos.percsll = 1;
  impostos.perirpj = 1;
  impostos.percofins = 3;
  impostos.percdebpiscofins = 2;
  impostos.percdebicms = 0;
  impostos.vldebicms = 0.5;

  const std::vector<Case> cases = {
      {"internal seller", base, 20, 3, {1, 27, 45, 30, 50, 11}},
      {"external seller", externo, 20, 3, {1.6, 25.2, 42, 30, 50, 11.6}},
      {"null rate", semTaxa, 20, 3, {0, 30, 50, 30, 50, 10}},
      {"zero base value", base, 0, 3, {0, -30, 0, -30, 0, 10}},
      {"operating cost", operacional, 20, 3, {1, 21, 35, 30, 50, 13}},
      {"operating cost off", semOperacional, 20, 3, {1, 27, 45, 30, 50, 11}},
      {"taxes and ICMS", impostos, 20, 1, {1, 6.5, 32.5, 10, 50, 13.5}},
  };
  for (const auto& c : cases) {
    CommissionProfit r = CalcularComissaoLucro(c.V, c.Q, c.d);
    EXPECT_NEAR(r.vlcomissao, c.expected.vlcomissao, 1e-9) << c.what;
    EXPECT_NEAR(r.vllucro, c.expected.vllucro, 1e-9) << c.what;
    EXPECT_NEAR(r.perlucro, c.expected.perlucro, 1e-9) << c.what;
    EXPECT_NEAR(r.vllucroreal, c.expected.vllucroreal, 1e-9) << c.what;
    EXPECT_NEAR(r.perlucroreal, c.expected.perlucroreal, 1e-9) << c.what;
    EXPECT_NEAR(r.custoTotal, c.expected.custoTotal, 1e-9) << c.what;
  }
}

TEST(CalcularComissaoLucro, AnEmptyProductGivesTheBaseValueAsProfit) {
  CommissionProfit r = CalcularComissaoLucro(7.5, 2, CommissionInputs{});
  EXPECT_EQ(r.vlcomissao, 0);
  EXPECT_EQ(r.vllucro, 15);
  EXPECT_EQ(r.perlucro, 100);
  EXPECT_EQ(r.perlucroreal, 100);
}

} // namespace
} // namespace fv::importacao
