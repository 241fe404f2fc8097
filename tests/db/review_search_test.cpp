// The order search over pedido and its audit copy: every filter, the totals, the row
// colours and the cell texts, against the real server.
#include "platform/db/DbError.h"
#include "platform/text/Cp1252.h"
#include "platform/text/Errors.h"
#include "review/OrderList.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

using namespace fv::review;
using fv::cp1252;

namespace {

class ReviewSearch : public ::testing::Test {
protected:
  void SetUp() override {
    db.run(R"(
      INSERT INTO cadcliente (codcli, cliente) VALUES (1, 'ACME LTDA'), (2, 'D''AVILA COMERCIO'),
        (3, 'BETA MERCADO');
      INSERT INTO cadfunc (codfunc, nome, Apelido, ativo, recebecomissao) VALUES
        (1, 'JOSE SILVA', NULL, 'S', 'S'), (2, 'ANA PAULA', 'ANINHA', 'S', 'S'),
        (3, 'INATIVO', NULL, 'N', 'S'), (4, 'SEM COMISSAO', NULL, 'S', 'N');
      INSERT INTO pedido (numped, NumPedExt, IdItemOrdivo, dtpedido, HrPedido, codcli, codfunc,
                          tipopedido, bloqueado, vlliquido) VALUES
        (101, 5001, '9001', '2026-03-05', '10:00:00', 1, 1, 'E', 'N', 1234.50),
        (102, 5002, '9002', '2026-03-06', '11:00:00', 2, 2, 'B', 'N', 100.00),
        (103, 5003, '9003', '2026-03-07', '12:00:00', 3, 1, 'B', 'S', 50.25),
        (104, 5001, '9004', '2026-03-08', '08:30:00', 9, 2, 'E', 'S', 10.00),
        (105, 5005, '0', '2026-03-07', '09:00:00', 1, 1, 'E', 'N', 999.00),
        (106, 5006, '9006', '2026-02-01', '09:00:00', 1, 1, 'E', 'N', 777.00);
      CREATE TABLE pedidotab LIKE pedido;
      INSERT INTO pedidotab SELECT * FROM pedido;
      UPDATE pedidotab SET vlliquido = 1000.00 WHERE numped = 101;
    )");
  }

  OrderFilter filtro() const {
    OrderFilter f;
    f.d1 = {2026, 3, 4};
    f.d2 = {2026, 3, 8};
    return f;
  }

  static std::vector<std::string> numeros(fv::db::Query& q) {
    std::vector<std::string> v;
    for (q.first(); !q.eof(); q.next())
      v.push_back(q.text("numped"));
    q.first();
    return v;
  }

  fvtest::TestDatabase db;
};

TEST_F(ReviewSearch, EachFilterListsItsOrdersWithTheirTotals) {
  using V = std::vector<std::string>;
  struct Caso {
    const char* nome;
    std::function<void(OrderFilter&)> ajustar;
    V processados;
    const char* vendas;
    const char* bonificacao;
    const char* total;
    V originais;
    const char* totalOriginal;
  };
  const std::vector<Caso> casos = {
      {"period only: tablet orders of the period, by external number then number desc",
       [](OrderFilter&) {}, V{"104", "101", "102", "103"}, "1.244,50", "150,25", "1.394,75",
       V{"104", "101", "102", "103"}, "1.160,25"},
      {"a quote typed in the customer box finds the name with a quote",
       [](OrderFilter& f) { f.cliente = "D'AV"; }, V{"102"}, "0,00", "100,00", "100,00", V{"102"},
       "100,00"},
      {"customer name", [](OrderFilter& f) { f.cliente = "ACME"; }, V{"101"}, "1.234,50", "0,00",
       "1.234,50", V{"101"}, "1.000,00"},
      {"external order number, also for an order whose customer is missing",
       [](OrderFilter& f) { f.cliente = "5001"; }, V{"104", "101"}, "1.244,50", "0,00", "1.244,50",
       V{"104", "101"}, "1.010,00"},
      {"order number", [](OrderFilter& f) { f.cliente = "103"; }, V{"103"}, "0,00", "50,25",
       "50,25", V{"103"}, "50,25"},
      {"seller", [](OrderFilter& f) { f.filtrarVendedor = true, f.codfunc = "2"; }, V{"104", "102"},
       "10,00", "100,00", "110,00", V{"104", "102"}, "110,00"},
      {"seller code without the box does not filter", [](OrderFilter& f) { f.codfunc = "2"; },
       V{"104", "101", "102", "103"}, "1.244,50", "150,25", "1.394,75",
       V{"104", "101", "102", "103"}, "1.160,25"},
      {"only sales orders", [](OrderFilter& f) { f.somentePedidos = true; }, V{"104", "101"},
       "1.244,50", "0,00", "1.244,50", V{"104", "101"}, "1.010,00"},
      {"seller and only sales orders",
       [](OrderFilter& f) { f.filtrarVendedor = f.somentePedidos = true, f.codfunc = "1"; },
       V{"101"}, "1.234,50", "0,00", "1.234,50", V{"101"}, "1.000,00"},
      {"first day after the last finds nothing", [](OrderFilter& f) { std::swap(f.d1, f.d2); }, V{},
       "0,00", "0,00", "0,00", V{}, "0,00"},
  };
  OrderList lista(db.connection());
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nome);
    OrderFilter f = filtro();
    caso.ajustar(f);
    lista.PesquisarPedidos(f);
    EXPECT_EQ(numeros(lista.qryLista), caso.processados);
    EXPECT_EQ(formatTotal(lista.totaisProcessados().vendas), caso.vendas);
    EXPECT_EQ(formatTotal(lista.totaisProcessados().bonificacao), caso.bonificacao);
    EXPECT_EQ(formatTotal(lista.totaisProcessados().total), caso.total);
    EXPECT_EQ(numeros(lista.qryOriginal), caso.originais);
    EXPECT_EQ(formatTotal(lista.totaisOriginais().total), caso.totalOriginal);
  }
}

TEST_F(ReviewSearch, RowColoursAndCellTexts) {
  OrderList lista(db.connection());
  lista.PesquisarPedidos(filtro());
  ASSERT_EQ(numeros(lista.qryLista), (std::vector<std::string>{"104", "101", "102", "103"}));

  // Blocked: black, a blocked bonus order too; bonus: red. The audit copy only knows red.
  EXPECT_EQ(lista.corProcessado(1), RowColour::Preta);
  EXPECT_EQ(lista.corProcessado(2), RowColour::Normal);
  EXPECT_EQ(lista.corProcessado(3), RowColour::Vermelha);
  EXPECT_EQ(lista.corProcessado(4), RowColour::Preta);
  EXPECT_EQ(lista.corOriginal(1), RowColour::Normal);
  EXPECT_EQ(lista.corOriginal(3), RowColour::Vermelha);
  EXPECT_EQ(lista.corOriginal(4), RowColour::Vermelha);

  const auto& colunas = processedOrderColumns();
  ASSERT_EQ(colunas.size(), 11u);
  ASSERT_EQ(originalOrderColumns().size(), 7u);
  std::vector<std::string> linha;
  for (const auto& c : colunas)
    linha.push_back(cellText(lista.qryLista, 2, c));
  EXPECT_EQ(linha, (std::vector<std::string>{"101", "5001", "05/03/2026", "10:00:00", "1",
                                             "ACME LTDA", "1.234,50", "", "", "", ""}));
  // The customer that is missing shows empty; reading other rows keeps the selection.
  EXPECT_EQ(cellText(lista.qryLista, 1, colunas[5]), "");
  EXPECT_EQ(lista.qryLista.recNo(), 1);
  EXPECT_EQ(cellText(lista.qryOriginal, 2, originalOrderColumns()[6]), "1.000,00");
}

TEST_F(ReviewSearch, FailuresLeaveTheListsAsTheStatementsGot) {
  OrderList lista(db.connection());
  lista.PesquisarPedidos(filtro());

  // A seller code that is not a number never reaches the server.
  OrderFilter f = filtro();
  f.filtrarVendedor = true;
  f.codfunc = "1 or 1=1";
  EXPECT_THROW(lista.PesquisarPedidos(f), fv::ConversionError);
  EXPECT_FALSE(lista.qryLista.active());
  EXPECT_TRUE(lista.qryOriginal.active());

  // An audit table the statement cannot read: the first list fills, the second fails.
  db.run("ALTER TABLE pedidotab DROP COLUMN HrPedido;");
  EXPECT_THROW(lista.PesquisarPedidos(filtro()), fv::db::DbError);
  EXPECT_EQ(lista.qryLista.recordCount(), 4);
  EXPECT_EQ(formatTotal(lista.totaisProcessados().total), "1.394,75");
  EXPECT_FALSE(lista.qryOriginal.active());
  EXPECT_EQ(formatTotal(lista.totaisOriginais().total), "0,00");

  // An ERP that has received nothing yet has no audit table: nothing received, no error.
  db.run("DROP TABLE pedidotab;");
  EXPECT_NO_THROW(lista.PesquisarPedidos(filtro()));
  EXPECT_EQ(lista.qryLista.recordCount(), 4);
  EXPECT_FALSE(lista.qryOriginal.active());
  EXPECT_EQ(formatTotal(lista.totaisOriginais().total), "0,00");
}

TEST_F(ReviewSearch, SellersAndStartPeriod) {
  fv::db::Query vendedores(db.connection(), "qryVendedores");
  openSellers(vendedores);
  std::vector<std::string> nomes;
  for (; !vendedores.eof(); vendedores.next())
    nomes.push_back(vendedores.text("codfunc") + " " + vendedores.text("nome"));
  EXPECT_EQ(nomes, (std::vector<std::string>{"2 ANINHA", "1 JOSE SILVA"}));

  OrderFilter inicial = initialFilter(fv::DateTime{2026, 3, 2, 15, 4, 5});
  EXPECT_EQ(inicial.d1, (fv::DateTime{2026, 2, 25}));
  EXPECT_EQ(inicial.d2, (fv::DateTime{2026, 3, 2}));
  EXPECT_FALSE(inicial.filtrarVendedor || inicial.somentePedidos || !inicial.cliente.empty());
}

} // namespace
