// Prices by price table (13): the default table, price lists, derived tables with their
// promotions, and the lowest-price corrections made first.
#include "export_support.h"

#include <gtest/gtest.h>

namespace fvtest {
namespace {

const std::string kProdutos = R"(
insert into cadsecao values (1, 'Mercearia', 'S');
insert into cadprod (codprod, descricao, und, codsecao, punit, vlmenorpreco, PrAtacado,
  MenorPrAtacado, MultiploAtacado, TipoFracionamento, Excluido, foradelinha, qtestoque,
  dtcadastro) values
  (7, 'Arroz Tipo 1', 'FD', 1, 10, 12, 9.5, 9.9, 12, 'INTEIRO', 'N', 'N', 5, '2024-01-02 08:05:09'),
  (8, 'Feijão Preto', 'PCTE', 1, 20, 15, 0, 0, null, null, 'N', 'N', 0, '2023-12-31 23:59:59'),
  (9, 'Produto Excluído', 'UN', 1, 1, 1, 0, 0, null, null, 'S', 'N', 1, '2024-01-01'),
  (10, 'Fora de Linha', 'UN', 1, 1, 1, 0, 0, null, null, 'N', 'S', 1, '2024-01-01'),
  (11, 'Preço Zero', 'UN', 1, 0, 0, 0, 0, 1, '', 'N', 'N', 1, '2024-02-29 12:00:00'),
  (12, 'Atacado Grande', 'CX', 1, 900, 850, 10000, 9000, 12, 'FRACAO', 'N', 'N', 1,
   '2024-03-01 00:00:00');
)";

TEST(ExportPrice, DefaultTableWhenNoTableIsActive) {
  runExportCases({
      {"unit price mode",
       "insert into cadparametos (PrecoTablet) values ('V');" + kProdutos +
           "insert into cadtabprecos (CodTab, Descricao, Ativo) values (3, 'Inativa', '0');",
       {"--only", "13"},
       {"13|007|01|FD|12|10.00|0|0||||2024-01-02 08:05:09||||",
        "13|008|01|PCT||20.00|25.00|1||||2023-12-31 23:59:59||||",
        "13|011|01|UN|1|0.00|0|1||||2024-02-29 12:00:00||||",
        "13|012|01|CX|12|900.00|5.56|1||||2024-03-01 00:00:00||||"},
       true},
      {"wholesale price mode",
       "insert into cadparametos (PrecoTablet) values ('A');" + kProdutos,
       {"--only", "13"},
       {"13|007|01|FD|12|114.000|0.00|0||||2024-01-02 08:05:09||||",
        "13|008|01|PCT||20.00|25.00|1||||2023-12-31 23:59:59||||",
        "13|011|01|UN||0.00|0.00|1||||2024-02-29 12:00:00||||",
        "13|012|01|CX|12|120000.0|10.00|1||||2024-03-01 00:00:00||||"},
       true},
      {"stock checked: products without stock are left out",
       "insert into cadparametos (verestoque, PrecoTablet) values ('S', 'V');" + kProdutos,
       {"--only", "13"},
       {"13|007|01|FD|12|10.00|0|0||||2024-01-02 08:05:09||||",
        "13|011|01|UN|1|0.00|0|1||||2024-02-29 12:00:00||||",
        "13|012|01|CX|12|900.00|5.56|1||||2024-03-01 00:00:00||||"},
       true},
  });
}

TEST(ExportPrice, LowestPricesAreCorrectedFirst) {
  ExportWorkplace w;
  w.seed(kProdutos);
  auto r = w.exportar({"--only", "13"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(w.db.scalar("select count(*) from cadprod where vlmenorpreco>punit or "
                        "MenorPrAtacado>PrAtacado"),
            "0");
  EXPECT_EQ(w.db.scalar("select concat(vlmenorpreco, '/', MenorPrAtacado) from cadprod where "
                        "codprod=7"),
            "10/9.5");
}

TEST(ExportPrice, AProductWithoutRegistrationDateStopsTheDefaultTable) {
  ExportWorkplace w;
  w.seed(kProdutos + "update cadprod set dtcadastro=null where codprod=8;");
  auto r = w.exportar({"--only", "13"});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("ExportarPrecosPorTabela, linha "), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("'' não é uma data e hora válida"), std::string::npos) << r.err;
}

// Price lists, a derived table with the current promotions and a table whose list has no
// price above zero (derived as well).
const std::string kTabelas = R"(
insert into cadtabprecos (CodTab, Descricao, Ativo, PercVariacao, MaxDesc) values
  (1, 'Lista', '1', 0, 10), (2, 'Derivada', '1', 10, null), (3, 'Inativa', '0', 0, 0),
  (4, 'Zerada', '1', 0, 50);
insert into tabprecositens (Id, codtab, codprod, preco, menorpreco) values
  (1, 1, 7, 19.5, 18.525), (2, 1, 9, 4, 3.52), (3, 1, 8, 0, 0), (4, 4, 7, 0, 0),
  (5, 3, 7, 99, 1), (6, 1, 13, 7.25, 7.25);
insert into cadpromocao values
  (1, 'Termina hoje', adddate(current_date, -3), current_date),
  (2, 'Outra', adddate(current_date, -1), adddate(current_date, 5)),
  (3, 'Vencida', adddate(current_date, -10), adddate(current_date, -1)),
  (4, 'Futura', adddate(current_date, 1), adddate(current_date, 9));
insert into cadpromocaoitens values (1, 7, 18.9), (2, 7, 17.5), (2, 12, 880.5), (3, 8, 1),
  (4, 11, 1);
)";

TEST(ExportPrice, PriceListsAndDerivedTablesWithPromotions) {
  ExportWorkplace w;
  const std::string inicio = w.serverDate(-3, "yyyymmdd");
  const std::string hoje = w.serverDate(0, "yyyymmdd");
  const std::string inicio2 = w.serverDate(-1, "yyyymmdd");
  const std::string fim2 = w.serverDate(5, "yyyymmdd");
  const std::string lista = R"(
  (7, 'Arroz Tipo 1', 'FD', 1, 20, 18, 0, 0, 12, 'INTEIRO', 'N', 'N', 5),
  (8, 'Feijão Preto', 'PCTE', 1, 100000, 90000, 0, 0, null, null, 'N', 'N', 3),
  (9, 'Sem Estoque', 'UN', 1, 5, 5, 0, 0, null, null, 'N', 'N', 0),
  (12, 'Atacado Grande', 'CX', 1, 900, 850, 10000, 9000, 12, 'FRACAO', 'N', 'N', 2),
  (13, 'Produto Excluído', 'UN', 1, 7.25, 7.25, 0, 0, null, null, 'S', 'N', 1);
)";
  const std::string colunas =
      "insert into cadsecao values (1, 'Mercearia', 'S');\ninsert into cadprod (codprod, "
      "descricao, und, codsecao, punit, vlmenorpreco, PrAtacado, MenorPrAtacado, "
      "MultiploAtacado, TipoFracionamento, Excluido, foradelinha, qtestoque) values ";
  const std::vector<std::string> listaDePrecos = {"13|007|1|FD||19.50|10.00|0||||",
                                                  "13|009|1|UN||4.00|12.00|1||||",
                                                  "13|013|1|UN||7.25|10.00|1||||"};
  std::vector<std::string> unitario = listaDePrecos;
  for (const std::string& l : {"13|007|2|FD|12|22.00|10.00|0|18.9|" + inicio + "|" + hoje + "|",
                               std::string("13|008|2|PCT||110000.0|10.00|1||||"),
                               "13|012|2|CX|12|990.00|5.56|1|880.5|" + inicio2 + "|" + fim2 + "|",
                               "13|007|4|FD|12|20.00|10.00|0|18.9|" + inicio + "|" + hoje + "|",
                               std::string("13|008|4|PCT||100000.0|10.00|1||||"),
                               "13|012|4|CX|12|900.00|5.56|1|880.5|" + inicio2 + "|" + fim2 + "|"})
    unitario.push_back(l);
  std::vector<std::string> atacado = listaDePrecos;
  for (const std::string& l :
       {"13|007|2|FD||22.00|10.00|0|18.9|" + inicio + "|" + hoje + "|",
        std::string("13|008|2|PCT||110000.0|10.00|1||||"),
        "13|012|2|CX|12|132000.0|10.00|1|880.5|" + inicio2 + "|" + fim2 + "|",
        "13|007|4|FD||20.00|10.00|0|18.9|" + inicio + "|" + hoje + "|",
        std::string("13|008|4|PCT||100000.0|10.00|1||||"),
        "13|012|4|CX|12|120000.0|10.00|1|880.5|" + inicio2 + "|" + fim2 + "|"})
    atacado.push_back(l);
  runExportCases({
      {"unit price mode, stock checked",
       "insert into cadparametos (verestoque, PrecoTablet) values ('S', 'V');\n" + colunas + lista +
           kTabelas,
       {"--only", "13"},
       unitario,
       true},
      {"wholesale price mode: the discount room of the raised prices",
       "insert into cadparametos (verestoque, PrecoTablet) values ('S', 'A');\n" + colunas + lista +
           kTabelas,
       {"--only", "13"},
       atacado,
       true},
  });
}

} // namespace
} // namespace fvtest
