// Both delivery orders, read from their placement lists; every expected line is written
// from the layout tables.
#include "print_fixture.h"
#include "printing/ImprimirPedidoEntrega.h"

using namespace fv::printing;
using fvtest::join;
using V = std::vector<std::string>;

namespace {

std::string at(int page, int row) {
  return std::to_string(page) + "\t" + std::to_string(row) + "\t";
}
std::string sep(int page, int row) {
  return at(page, row) + "1\tL\tdefault\t" + std::string(136, '-');
}
// Item `seq` of addItems() on a row: "PRODUTO nn" has 10 characters, so 75 dots follow.
V itemRow(int page, int row, int seq) {
  char n[16];
  std::snprintf(n, sizeof n, "%02d", seq);
  const std::string a = at(page, row);
  V v = {a + "1\tN\t17\t0" + n,
         a + "6\tN\t17\t0000" + n,
         a + "14\tL\t17\tPRODUTO " + n + std::string(75, '.'),
         a + "100\tL\t17\tUN",
         a + "109\tR\t17\t2",
         a + "112\tN\t17\t     1,500",
         a + "126\tN\t17\t     3,00"};
  for (const char* column : {"5", "13", "99", "102", "110", "124"})
    v.push_back(a + column + "\tL\tdefault\t|");
  return v;
}

V customerBlock(int page, int row) {
  return {at(page, row) + "1\tL\t17\tRaz.Soc.:007 - MERCADO JOAO",
          at(page, row + 1) + "68\tL\t17\tFone....:1199998888",
          at(page, row + 1) + "1\tL\t17\tFatansia:JOAO",
          at(page, row + 2) + "1\tL\t17\tEndereço: AV BRASIL , 100 ",
          at(page, row + 2) + "68\tL\t17\tCidade..:CAMPINAS  - SP",
          at(page, row + 3) + "1\tL\t17\tBairro..:VILA NOVA",
          at(page, row + 3) + "68\tL\t17\tCep.....:02000-000",
          at(page, row + 4) + "1\tL\t17\tReferenc: PORTAO AZUL"};
}

V columnHeads(int page, int row) {
  const std::string a = at(page, row);
  return {a + "1\tL\t17\tItem",        a + "7\tL\t17\tCódigo",   a + "15\tL\t17\tDescrição",
          a + "100\tL\t17\tUN",        a + "105\tL\t17\tQtde",   a + "115\tL\t17\tVl.Unit.",
          a + "127\tL\t17\tSub-Total", a + "5\tL\tdefault\t|",   a + "13\tL\tdefault\t|",
          a + "99\tL\tdefault\t|",     a + "102\tL\tdefault\t|", a + "110\tL\tdefault\t|",
          a + "124\tL\tdefault\t|"};
}

const std::string kOrderLine =
    "Número: 0000001234   Dt.Pedido: 05/03/2026    Impresso por: FORÇA DE "
    "VENDAS -    Prev. Entrega: 10/03/2026";

class PrintDelivery : public fvtest::PrintFixture {
protected:
  fv::report::Document paged() {
    fv::report::Document d;
    EXPECT_TRUE(ImprimirPedidoEntrega(db.connection(), "1234", true, kNow, d));
    return d;
  }
  fv::report::Document continuous() {
    fv::report::Document d;
    ImprimirPedidoEntregaContinuo(db.connection(), "1234", kNow, d);
    return d;
  }
};

TEST_F(PrintDelivery, PagedHeader) {
  addItems(1);
  const auto d = paged();
  EXPECT_EQ(d.setup().rows, 66);
  EXPECT_EQ(d.setup().columns, 136);
  EXPECT_EQ(d.setup().pitch, fv::report::Pitch::Cpi17);
  EXPECT_EQ(rows(d, 1, 1, 15),
            join(join(V{"1\t1\t68\tC\t12b\tLOJA MODELO", "1\t2\t68\tC\t17\tRUA A, 10 - CENTRO",
                        "1\t3\t68\tC\t17\tSAO PAULO - SP Fone: 1133334444", sep(1, 4),
                        "1\t5\t90\tL\t17b\tCond. Pgto...: DINHEIRO",
                        "1\t6\t90\tL\t17b\tForma Pgto...: A VISTA",
                        "1\t1\t126\tR\t20\tDigitado por: PEDRO DIGITADOR",
                        "1\t2\t136\tR\t20\t   Página: 1 de 1",
                        "1\t3\t136\tR\t20\t   Impresso em: 20/03/2026 14:05:09",
                        "1\t6\t1\tL\t20\t" + kOrderLine,
                        "1\t5\t1\tL\t17b\tVendedor(a): MARIA SOUZA", sep(1, 7)},
                      customerBlock(1, 8)),
                 join(join(V{sep(1, 13)}, columnHeads(1, 14)), V{sep(1, 15)})));
}

TEST_F(PrintDelivery, FortyItemsKeepTheTotalsOnPageOneAndFortyOneMoveThem) {
  const V totals = {"56\t1\tL\tdefault\t" + std::string(136, '-'),
                    "57\t1\tL\t20b\tObs.: ",
                    "58\t1\tL\t20b\t",
                    "59\t1\tL\t17b\tComprador:_________________________________      Qtde: ",
                    "57\t100\tL\tdefault\tTotal Bruto...:",
                    "57\t128\tN\t17b\t",
                    "58\t100\tL\tdefault\tTotal Desconto:",
                    "58\t128\tN\t17b\t",
                    "59\t100\tL\tdefault\tTotal Líquido.:",
                    "59\t128\tN\t17b\t    30,00",
                    "60\t1\tL\tdefault\t" + std::string(136, '-')};
  auto totalsOn = [&](int page, const char* qtde, const char* gross, const char* discount) {
    V v;
    for (const auto& l : totals)
      v.push_back(std::to_string(page) + "\t" + l);
    v[3] += qtde;
    v[5] += gross;
    v[7] += discount;
    return v;
  };
  struct Case {
    int items;
    int pages;
    V page1From55;
    V page2;
  };
  const Case cases[] = {
      {40, 1, join(itemRow(1, 55, 40), totalsOn(1, "80", "   120,00", "    90,00")), {}},
      {41, 2,
       join(join(itemRow(1, 55, 40), itemRow(1, 56, 41)),
            {sep(1, 57), "1\t58\t1\tL\tdefault\tContinua....", sep(1, 59)}),
       totalsOn(2, "82", "   123,00", "    93,00")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.items);
    db.run("DELETE FROM pedidoitens;\nDELETE FROM cadprod;\n");
    addItems(c.items);
    const auto d = paged();
    EXPECT_EQ(d.pageCount(), c.pages);
    EXPECT_EQ(rows(d, 1, 16, 16), itemRow(1, 16, 1));
    EXPECT_EQ(rows(d, 1, 55, 66), c.page1From55);
    EXPECT_EQ(rows(d, 2, 16, 66), c.page2);
    V pageLines;
    for (int page = 1; page <= c.pages; ++page)
      pageLines.push_back(at(page, 2) + "136\tR\t20\t   Página: " + std::to_string(page) + " de " +
                          std::to_string(c.pages));
    EXPECT_EQ(containing(d, "Página:"), pageLines);
  }
}

TEST_F(PrintDelivery, DescriptionsAreCutAt80AndDottedTo85) {
  db.run("ALTER TABLE cadprod MODIFY descricao VARCHAR(100);");
  addItem(1, std::string(60, 'A'));
  addItem(2, std::string(82, 'B'));
  addItem(3, std::string(90, 'C'));
  const auto d = paged();
  EXPECT_EQ(containing(d, "AAAA"),
            V{"1\t16\t14\tL\t17\t" + std::string(60, 'A') + std::string(25, '.')});
  EXPECT_EQ(containing(d, "BBBB"), V{"1\t17\t14\tL\t17\t" + std::string(80, 'B') + "..."});
  EXPECT_EQ(containing(d, "CCCC"), V{"1\t18\t14\tL\t17\t" + std::string(80, 'C')});
}

TEST_F(PrintDelivery, NothingWhenImprimirPedidoIsOff) {
  addItems(1);
  fv::report::Document d;
  EXPECT_FALSE(ImprimirPedidoEntrega(db.connection(), "1234", false, kNow, d));
  EXPECT_FALSE(d.isOpen());
  EXPECT_FALSE(d.isClosed());
}

TEST_F(PrintDelivery, ContinuousOrderOfThreeItems) {
  addItems(3);
  db.run("UPDATE pedido SET vlliquido = 8;");
  const auto d = continuous();
  EXPECT_EQ(d.pageCount(), 1);
  EXPECT_EQ(d.setup().rows, 27);
  V expected = {"1\t1\t126\tR\t20\tDigitado por: PEDRO DIGITADOR",
                "1\t2\t68\tC\t12b\tLOJA MODELO",
                "1\t3\t68\tC\t17\tRUA A, 10 - CENTRO",
                "1\t4\t68\tC\t17\tSAO PAULO - SP Fone: 1133334444",
                sep(1, 5),
                "1\t4\t136\tR\t20\t   Impresso em: 20/03/2026 14:05:09",
                "1\t6\t90\tL\t17b\tCond. Pgto...: DINHEIRO",
                "1\t6\t1\tL\t17b\tVendedor(a): MARIA SOUZA",
                "1\t7\t90\tL\t17b\tForma Pgto...: A VISTA",
                "1\t7\t1\tL\t20\t" + kOrderLine,
                sep(1, 8)};
  expected = join(expected, customerBlock(1, 9));
  expected.push_back(sep(1, 14));
  expected = join(expected, columnHeads(1, 15));
  expected.push_back(sep(1, 16));
  for (int i = 1; i <= 3; ++i)
    expected = join(expected, itemRow(1, 16 + i, i));
  expected =
      join(expected, {sep(1, 20), "1\t21\t1\tL\t20b\tObs.: ",
                      "1\t21\t100\tL\tdefault\tTotal Bruto...:", "1\t21\t128\tN\t17b\t     9,00",
                      "1\t22\t100\tL\tdefault\tTotal Desconto:", "1\t22\t128\tN\t17b\t     1,00",
                      "1\t22\t1\tL\t20b\t",
                      "1\t23\t1\tL\t17b\tComprador:_________________________________   Qtde: 6",
                      "1\t23\t100\tL\tdefault\tTotal Líquido.:", "1\t23\t128\tN\t17b\t     8,00",
                      sep(1, 24)});
  EXPECT_EQ(lines(d), expected);
}

TEST_F(PrintDelivery, DirectSaleAndNoCompanyHeader) {
  addItems(1);
  db.run("UPDATE pedido SET codfunc = 0;\nUPDATE cadparametos SET ImprCabecalho = 'N';");
  const auto p = paged();
  EXPECT_EQ(rows(p, 1, 4, 5),
            (V{"1\t5\t90\tL\t17b\tCond. Pgto...: DINHEIRO", "1\t5\t68\tC\t17b\tVenda Direta"}));
  EXPECT_EQ(rows(p, 1, 1, 1), V{"1\t1\t126\tR\t20\tDigitado por: PEDRO DIGITADOR"});
  const auto c = continuous();
  EXPECT_EQ(rows(c, 1, 2, 6),
            (V{"1\t4\t136\tR\t20\t   Impresso em: 20/03/2026 14:05:09",
               "1\t6\t90\tL\t17b\tCond. Pgto...: DINHEIRO", "1\t6\t68\tC\t17b\tVenda Direta"}));
}

} // namespace
