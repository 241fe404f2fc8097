// Reference-data records: cities (03), payment conditions (04), branch (05), payment
// forms (06), product groups (07), brands (08), price lists (09), visit motives (11)
// and routes (20).
#include "export_support.h"

#include <gtest/gtest.h>

namespace fvtest {
namespace {

TEST(ExportReference, Cities) {
  runExportCases({
      {"customers' cities once, then the other cities of CE and PE",
       R"(insert into u_nfe_municipios (id, nome, uf) values
  (2304400, 'Fortaleza', 'CE'), (2303709, 'Caucaia', 'CE'), (2611606, 'Recife', 'PE'),
  (3550308, 'são paulo ', 'SP'), (3304557, 'Rio de Janeiro', 'RJ'), (2312908, 'Sobral', 'ce');
insert into cadcliente (codcli, cliente, codmunicipio) values
  (1, 'A', 2304400), (2, 'B', 2304400), (3, 'C', 3550308);)",
       {"--only", "03"},
       {"03|2304400|FORTALEZA|CE|1|", "03|3550308|SAO PAULO|SP|1|", "03|2303709|CAUCAIA|CE|1|",
        "03|2312908|SOBRAL|ce|1|", "03|2611606|RECIFE|PE|1|"}},
      {"no city in the table: the customers' own columns, codes of five digits or more",
       R"(insert into u_nfe_municipios (id, nome, uf) values (3304557, 'Rio de Janeiro', 'RJ');
insert into cadcliente (codcli, cliente, cidade, uf, codmunicipio) values
  (1, 'A', 'são paulo ', 'SP', 3550308), (2, 'B', 'Sobral', 'CE', 2312908),
  (3, 'C', 'Sobral', 'CE', 2312908), (4, 'D', 'Vila', 'CE', 1234),
  (5, 'E', 'X', 'CE', 2312909), (6, 'F', 'Iguatu', 'C', 2305506);)",
       {"--only", "03"},
       {"03|3550308|SAO PAULO|SP|1|", "03|2312908|SOBRAL|CE|1|"}},
  });
}

TEST(ExportReference, PaymentConditionsTakeSixToEightFields) {
  runExportCases(
      {{"discount and surcharge only when above zero",
        R"(insert into cadformapagamento values
  (1, 'À VISTA', 0, null, null), (2, '30 DIAS', 50.5, 5, 0), (3, '30/60 | 90', 100, 2.5, null),
  (4, 'ACRÉSCIMO', 0, 0, 3), (5, 'AMBOS', 10, 1.5, 2), (6, 'NEGATIVOS', 0, -1, -2);)",
        {"--only", "04"},
        {"04|1|A VISTA|||1|0|", "04|2|30 DIAS|||1|50,5|-5|", "04|3|30/60   90|||1|100|-2,5|",
         "04|4|ACRESCIMO|||1|0|3|", "04|5|AMBOS|||1|10|-1,5|2|", "04|6|NEGATIVOS|||1|0|"}}});
}

TEST(ExportReference, SmallTables) {
  runExportCases({
      {"branch: company 1 only",
       R"(insert into cadempresa (codempresa, fantasia, cidade) values
  (1, 'Distribuidora Ceará', 'Fortaleza'), (2, 'Filial', 'Sobral');)",
       {"--only", "05"},
       {"05|1|Distribuidora Ceara|1|"}},
      {"payment forms sent to the tablet, cards and cheques of the ERP left out",
       R"(insert into cadmoeda values (1, 'Dinheiro', 'DI', 'S'), (2, 'Cartão Crédito', 'CC', 'S'),
  (3, 'Boleto Bancário', 'BO', 'S'), (4, 'Cheque', 'CH', 'N'), (5, 'Pix', null, 'S'),
  (6, 'Vale', 'VB', 'S'), (7, 'Cheque Pré', 'CP', 'S'), (8, 'Promissória', 'PO', 'S');)",
       {"--only", "06"},
       {"06|1|Dinheiro|1|", "06|3|Boleto Bancario|1|"}},
      {"product groups: a lower-case s does not count",
       R"(insert into cadsecao values (1, 'Bebidas', 'S'), (2, 'Limpeza', 's'), (3, null, 'S'),
  (4, 'Higiene Pessoal', 'N'), (5, 'Açúcar', null);)",
       {"--only", "07"},
       {"07|1|Bebidas|1|", "07|2|Limpeza|0|", "07|4|Higiene Pessoal|0|", "07|5|Acucar|0|"}},
      {"brands",
       "insert into cadmarcas values (1, 'Nestlé'), (2, 'Ypê'), (3, null);",
       {"--only", "08"},
       {"08|1|Nestle|1|", "08|2|Ype|1|", "08|3||1|"}},
      {"price lists for the tablet, the active flag as stored",
       R"(insert into cadtabprecos (CodTab, Descricao, Ativo, EnviaTablet) values
  (1, 'Tabela Padrão', '1', 'S'), (2, 'Atacado', '0', 'S'), (3, 'Interna', '1', 'N'),
  (4, null, '1', 'S'), (5, 'Sem flag', null, 'S');)",
       {"--only", "09"},
       {"09|1|Tabela Padrao|1|01|", "09|2|Atacado|0|01|", "09|5|Sem flag||01|"}},
      {"no list for the tablet: the single list",
       "insert into cadtabprecos (CodTab, Descricao, EnviaTablet) values (1, 'Interna', 'N');",
       {"--only", "09"},
       {"09|01|UNICA|01|01|"}},
      {"visit motives",
       R"(insert into cadmotivos values (1, 'Cliente fechado'), (2, 'Sem dinheiro | volta amanhã');)",
       {"--only", "11"},
       {"11|1|Cliente fechado|1|", "11|2|Sem dinheiro   volta amanha|1|"}},
      {"routes: not sanitised but a bar is a blank; no separator after the last field",
       R"(insert into cadrotavenda values (1, 5, 'Centro | Aldeota', 'S'), (2, 6, 'Sul', null),
  (3, null, 'Região Norte', 'N');)",
       {"--only", "20"},
       {"20|1|5|Centro   Aldeota|S", "20|2|6|Sul|", "20|3||Região Norte|N"}},
  });
}

} // namespace
} // namespace fvtest
