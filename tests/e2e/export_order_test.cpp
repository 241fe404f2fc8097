// Orders of the last 15 days with their items (16, 17), the price-list fix-up of orders
// stored without one, and deleted orders (28).
#include "export_support.h"

#include <gtest/gtest.h>
#include <map>

namespace fvtest {
namespace {

// An order header: the 43 positions, the constant ones filled in.
std::string pedido(std::map<int, std::string> p) {
  std::vector<std::string> f{"16"};
  for (int pos = 1; pos <= 43; ++pos)
    f.push_back(pos == 6 ? std::string("01") : pos == 36 ? std::string("0") : p[pos]);
  return fields(f);
}

// An order item: its 26 positions.
std::string item(const std::string& codprod, const std::string& numped, const std::string& vlliq,
                 const std::string& punit, const std::string& qt) {
  std::vector<std::string> f{"17", "", codprod, numped, "", "", vlliq, punit, punit, qt};
  f.resize(27);
  return fields(f);
}

const std::string kPedidos = R"(
create table pedidotab like pedido;
insert into cadcliente (codcli, cliente, cnpj, cpf) values
  (1, 'Mercadinho São José', '12.345.678/0001-95', null), (2, 'Ana', '99', '123.456.789-09'),
  (3, 'Sem Doc', '', ''), (4, 'Nulo', null, null);
insert into cadfunc (codfunc, nome, CodTabelaPrecoTablet) values (12, 'A', 3), (13, 'B', 0),
  (14, 'C', null);
insert into pedido (numped, codcli, codfunc, CodMoeda, CodForma, codListaPreco, vlliquido,
  QtItens, obs2, IdItemOrdivo, dtpedido, HrPedido, tipopedido, Estatistica) values
  (100, 1, 12, 1, 2, null, 150.50, 3, 'Entregar à tarde | portão 2', 'A-123',
   adddate(current_date, -15), '08:05:09', 'E', 'S'),
  (101, 2, 13, 3, 1, null, 10, 1, null, '0', current_date, null, 'O', 'S'),
  (102, 3, 14, null, null, 0, 5.25, 1, '', null, adddate(current_date, -1), '23:59:59', 'B', 'S'),
  (103, 1, 12, 1, 1, 0, 1, 1, null, '1', adddate(current_date, -16), '10:00:00', 'E', 'S'),
  (104, 1, 12, 1, 1, 0, 1, 1, null, '1', current_date, '10:00:00', 'E', 'N'),
  (105, 1, 12, 1, 1, 0, 1, 0, null, '1', current_date, '10:00:00', 'E', 'S'),
  (106, 4, 12, 1, 1, 7, 1, 1, null, 'abc', current_date, '10:00:00', 'X', 'S');
insert into pedidotab select * from pedido where numped in (100, 101);
insert into pedidoitens (numped, codprod, vlliq, punit, qt) values
  (100, 7, 40.5, 13.5, 3), (100, 8, 100, 50, 2), (100, 9, 10, 4, 2.5), (101, 7, 10, 10, 1),
  (102, 8, 5.25, 5.25, 1), (103, 7, 1, 1, 1), (104, 7, 1, 1, 1), (106, 9, 1, 1, 1);
)";

TEST(ExportOrder, RecentOrdersWithTheirItems) {
  ExportWorkplace w;
  w.seed(kPedidos);
  auto r = w.exportar({"--only", "16"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(w.exchangeFile(),
            records({pedido({{2, "100"},
                             {3, "1"},
                             {4, "2"},
                             {7, "1"},
                             {8, "12.345.678/0001-95"},
                             {9, "3"},
                             {10, "12"},
                             {12, "12"},
                             {15, w.serverDate(-15) + " 08:05:09"},
                             {16, "150.5"},
                             {17, "150.5"},
                             {18, "3"},
                             {21, "Entregar a tarde   portao 2"},
                             {25, "1"},
                             {30, "1"},
                             {32, "150.5"}}),
                     item("7", "100", "40.5", "13.5", "3"), item("8", "100", "100", "50", "2"),
                     item("9", "100", "10", "4", "2.5"),
                     pedido({{2, "101"},
                             {3, "3"},
                             {4, "1"},
                             {7, "2"},
                             {8, "123.456.789-09"},
                             {9, "0"},
                             {10, "13"},
                             {12, "13"},
                             {15, w.serverDate(0) + " 00:00:00"},
                             {16, "10"},
                             {17, "10"},
                             {18, "1"},
                             {25, "5"},
                             {30, "2"},
                             {32, "10"}}),
                     item("7", "101", "10", "10", "1"),
                     pedido({{2, "102"},
                             {7, "3"},
                             {9, "0"},
                             {10, "14"},
                             {12, "14"},
                             {15, w.serverDate(-1) + " 23:59:59"},
                             {16, "5.25"},
                             {17, "5.25"},
                             {18, "1"},
                             {25, "2"},
                             {30, "2"},
                             {32, "5.25"}}),
                     item("8", "102", "5.25", "5.25", "1"),
                     pedido({{2, "106"},
                             {3, "1"},
                             {4, "1"},
                             {7, "4"},
                             {9, "7"},
                             {10, "12"},
                             {12, "12"},
                             {15, w.serverDate(0) + " 10:00:00"},
                             {16, "1"},
                             {17, "1"},
                             {18, "1"},
                             {30, "2"},
                             {32, "1"}}),
                     item("9", "106", "1", "1", "1")}));
}

TEST(ExportOrder, OrdersWithoutPriceListTakeTheirSellersTable) {
  ExportWorkplace w;
  w.seed(kPedidos);
  auto r = w.exportar({"--only", "16"});
  ASSERT_EQ(r.status, 0) << r.err;
  auto listas = [&](const std::string& tabela) {
    return w.db.scalar("select group_concat(numped, ':', codListaPreco order by numped) from " +
                       tabela);
  };
  EXPECT_EQ(listas("pedido"), "100:3,101:0,102:0,103:3,104:3,105:3,106:7");
  EXPECT_EQ(listas("pedidotab"), "100:3,101:0");
}

TEST(ExportOrder, DeletedOrders) {
  runExportCases({
      {"no separator after the seller",
       "insert into pedidoexcluido values (123, 7), (124, null);",
       {"--only", "28"},
       {"28|123|7", "28|124|"}},
      {"none", "", {"--only", "28"}, {}},
  });
}

} // namespace
} // namespace fvtest
