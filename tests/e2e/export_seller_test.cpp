// Seller records (02): who is sent, role and state, the price tables of the company
// whose tablets choose them, and the flex balance of the current month.
#include "export_support.h"

#include <gtest/gtest.h>

namespace fvtest {
namespace {

const std::string kColunas = "insert into cadfunc (codfunc, nome, ativo, recebecomissao, "
                             "supervisor, IMEI, email, NumPedAtual, NumPedInicial, NumPedFinal, "
                             "CodTabelaPrecoTablet) values ";

TEST(ExportSeller, SellersAndSupervisorsWithTheirFlexBalance) {
  const std::string nomeLongo = "Ç" + std::string(104, 'a') + "Z";
  runExportCases({
      {"who is sent, role, state, name cut, flex balance of this month",
       "insert into cadempresa (codempresa, cnpj) values (1, '07.526.557/0001-00');\n" + kColunas +
           R"(
  (1, 'José Antônio', 'S', 'S', 'N', '356938035643809', 'jose@empresa.com.br', 1050, 1000, 1999, 2),
  (2, 'Maria', 'N', 'N', 'S', '', 'maria@x.com', 0, 0, 0, null),
  (3, 'Pedro', 'S', 'N', 'N', '1', 'pedro@x.com', 0, 0, 0, 1),
  (4, 'Ana', 'S', 'S', 'N', '', 'a@b.c', 0, 0, 0, 1),
  (5, ')" + nomeLongo +
           R"(', '', 'S', 'X', null, 'longo@x.com', null, null, null, null),
  (6, 'Sem Email', 'S', 'S', 'N', '', null, 0, 0, 0, 1);
insert into pedido (numped, codfunc, dtfatura) values (10, 1, current_date),
  (11, 1, adddate(current_date, interval -1 month)), (12, 2, adddate(current_date, interval -1 year));
insert into pedidoitens (numped, punit, ptabela) values (10, 10, 12), (10, 5.25, 15.75),
  (11, 100, 1), (12, 7, 1);)",
       {"--only", "02"},
       {"02|1|Jose Antonio|356938035643809|jose@empresa.com.br|1|1050|1000|1999|1||||-12.5|",
        "02|2|Maria||maria@x.com|2|0|0|0|0|||||",
        "02|5|C" + std::string(99, 'a') + "||longo@x.com|1||||0|||||"}},
      {"no seller", "", {"--only", "02"}, {}},
  });
}

TEST(ExportSeller, PriceTablesForTheCompanyWhoseTabletsChooseThem) {
  runExportCases(
      {{"a missing table gives 1, a seller its own, a supervisor every table",
        "insert into cadempresa (codempresa, cnpj) values (1, '47.118.205/0001-62');\n"
        "insert into cadtabprecos (CodTab, Descricao, Ativo) values (1, 'A', '1'), "
        "(2, 'B', '0'), (4, 'D', '1');\n" +
            kColunas + R"(
  (1, 'Sem tabela', 'S', 'S', 'N', '', 's1@x.com', 0, 0, 0, 9),
  (2, 'Vendedor', 'S', 'S', 'N', '', 's2@x.com', 0, 0, 0, 4),
  (3, 'Supervisor', 'S', 'N', 'S', '', 's3@x.com', 0, 0, 0, 2),
  (4, 'Sem papel', 'S', 'S', '', '', 's4@x.com', 0, 0, 0, 1),
  (5, 'Nulo', 'S', 'S', 'N', '', 's5@x.com', 0, 0, 0, null);)",
        {"--only", "02"},
        {"02|1|Sem tabela||s1@x.com|1|0|0|0|1|1||||", "02|2|Vendedor||s2@x.com|1|0|0|0|1|4||||",
         "02|3|Supervisor||s3@x.com|2|0|0|0|1|1,2,4||||",
         "02|4|Sem papel||s4@x.com|1|0|0|0|1|1,2,4||||", "02|5|Nulo||s5@x.com|1|0|0|0|1|1||||"}}});
}

} // namespace
} // namespace fvtest
