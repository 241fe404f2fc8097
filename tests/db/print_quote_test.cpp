// The quote / romaneio layout, read from its placement list. Every expected line is
// written from the layout's tables, not taken from the program.
#include "print_fixture.h"
#include "printing/ImprimirOrcamento.h"

using fv::printing::ImprimirOrcamento;
using fvtest::join;
using V = std::vector<std::string>;

namespace {

class PrintQuote : public fvtest::PrintFixture {
protected:
  fv::report::Document quote() {
    fv::report::Document d;
    ImprimirOrcamento(db.connection(), "1234", 30, kNow, d);
    return d;
  }
};

std::string sep(int page, int row) {
  return std::to_string(page) + "\t" + std::to_string(row) + "\t1\tL\tdefault\t" +
         std::string(96, '-');
}

// Item `seq` of addItems() on a row, from the quote's item table.
V itemRow(int page, int row, int seq) {
  char n[16];
  std::snprintf(n, sizeof n, "%02d", seq);
  const std::string at = std::to_string(page) + "\t" + std::to_string(row) + "\t";
  V v = {at + "1\tN\t17\t0" + n,         at + "6\tN\t17\t0000" + n,  at + "14\tL\t17\tREF " + n,
         at + "28\tL\t17\tPRODUTO " + n, at + "66\tL\t17\tUN",       at + "75\tR\t17\t2",
         at + "78\tN\t17\t     1,500",   at + "88\tN\t17\t     3,00"};
  for (const char* column : {"5", "13", "27", "65", "69", "76", "86"})
    v.push_back(at + column + "\tL\tdefault\t|");
  return v;
}

TEST_F(PrintQuote, FirstPageHeaderAndItemRow) {
  addItems(1);
  const auto d = quote();
  EXPECT_EQ(d.setup().rows, 33);
  EXPECT_EQ(d.setup().columns, 96);
  EXPECT_EQ(d.setup().pitch, fv::report::Pitch::Cpi12);
  EXPECT_TRUE(d.setup().stripAccents);
  EXPECT_EQ(rows(d, 1, 1, 15), (V{"1\t1\t48\tC\t12b\tORÇAMENTO",
                                  "1\t2\t48\tC\t12b\tLOJA MODELO",
                                  "1\t3\t48\tC\t12\tRUA A",
                                  "1\t4\t48\tC\t12\t01000-000 - SAO PAULO - SP",
                                  "1\t5\t48\tC\t12\tFone: 1133334444",
                                  "1\t3\t1\tL\t12bi\tCond. Pgto...: DINHEIRO",
                                  "1\t2\t1\tL\t12bi\tForma Pgto...: A VISTA",
                                  "1\t5\t96\tR\t20\tDigitado por: PEDRO DIGITADOR",
                                  "1\t7\t1\tL\t12\tNúmero: 0000001234   Dt.Pedido: 05/03/2026    "
                                  "Impresso por: FORÇA DE VENDAS",
                                  "1\t5\t1\tL\t12b\tPrev. Entrega: 10/03/2026",
                                  "1\t7\t100\tR\t12\t   Página: 1 de 1",
                                  "1\t6\t96\tR\t20\t   Impresso em: 20/03/2026 14:05:09",
                                  "1\t6\t48\tC\t12b\tVendedor(a): MARIA SOUZA",
                                  sep(1, 8),
                                  "1\t9\t1\tL\t12\tRaz.Soc.:007 - MERCADO JOAO",
                                  "1\t10\t55\tL\t12\tFone....:1199998888",
                                  "1\t10\t1\tL\t12\tFatansia:JOAO",
                                  "1\t9\t55\tL\t12\tCNPJ....:12.345.678/0001-90",
                                  "1\t11\t1\tL\t12\tEndereço:AV BRASIL, 100",
                                  "1\t11\t55\tL\t12\tCidade..:CAMPINAS - SP",
                                  "1\t12\t1\tL\t12\tBairro..:VILA NOVA",
                                  "1\t12\t55\tL\t12\tCep.....:02000-000",
                                  sep(1, 13),
                                  "1\t14\t1\tL\t17\tItem",
                                  "1\t14\t7\tL\t17\tCódigo",
                                  "1\t14\t15\tL\t17\tReferencia",
                                  "1\t14\t29\tL\t17\tDescrição",
                                  "1\t14\t66\tL\t17\tUN",
                                  "1\t14\t70\tL\t17\tQtde",
                                  "1\t14\t78\tL\t17\tVl.Unit.",
                                  "1\t14\t88\tL\t17\tSub-Total",
                                  "1\t14\t5\tL\tdefault\t|",
                                  "1\t14\t13\tL\tdefault\t|",
                                  "1\t14\t27\tL\tdefault\t|",
                                  "1\t14\t65\tL\tdefault\t|",
                                  "1\t14\t69\tL\tdefault\t|",
                                  "1\t14\t76\tL\tdefault\t|",
                                  "1\t14\t86\tL\tdefault\t|",
                                  sep(1, 15)}));
  EXPECT_EQ(rows(d, 1, 16, 16), itemRow(1, 16, 1));
  // The order had no payment form: it now has form 0.
  EXPECT_EQ(db.scalar("select codforma from pedido where numped=1234"), "0");
}

TEST_F(PrintQuote, TwelveItemsFitOnePageAndThirteenPutTheTotalsOnPageTwo) {
  struct Case {
    int items;
    int pages;
    V rowsAfterLastItem; // page 1 from row 28
    V page2Body;         // page 2 from row 16
  };
  const std::string obs = std::string(100, 'a') + std::string(50, 'b');
  const V totals = {"28\t1\tL\tdefault\t" + std::string(96, '-'),
                    "29\t1\tL\t20b\tObs.: " + std::string(100, 'a'),
                    "30\t1\tL\t20b\t" + std::string(50, 'b'),
                    "31\t1\tL\t12b\tComprador:_________________________________  Qtde: 24 Peso: 12",
                    "29\t70\tL\tdefault\tTotal Bruto:",
                    "29\t88\tN\t12b\t    36,00",
                    "30\t70\tL\tdefault\tTotal Desconto:",
                    "30\t88\tN\t12b\t     6,00",
                    "31\t70\tL\tdefault\tTotal Líquido:",
                    "31\t88\tN\t12b\t    30,00",
                    "32\t1\tL\tdefault\t" + std::string(96, '-')};
  auto onPage = [](int page, V v) {
    for (auto& l : v)
      l = std::to_string(page) + "\t" + l;
    return v;
  };
  const Case cases[] = {
      {12, 1, onPage(1, totals), {}},
      {13, 2,
       join(itemRow(1, 28, 13), {sep(1, 29), "1\t30\t1\tL\tdefault\tContinua....", sep(1, 31)}),
       onPage(2, {totals[0], totals[1], totals[2],
                  "31\t1\tL\t12b\tComprador:_________________________________  Qtde: 26 Peso: 13",
                  totals[4], "29\t88\tN\t12b\t    39,00", totals[6], "30\t88\tN\t12b\t     9,00",
                  totals[8], totals[9], totals[10]})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.items);
    db.run("DELETE FROM pedidoitens;\nDELETE FROM cadprod;\n");
    db.connection().execute("UPDATE pedido SET obs2 = " + db.connection().sqlText(obs));
    addItems(c.items);
    const auto d = quote();
    EXPECT_EQ(d.pageCount(), c.pages);
    EXPECT_EQ(rows(d, 1, 27, 27), itemRow(1, 27, 12));
    EXPECT_EQ(rows(d, 1, 28, 33), c.rowsAfterLastItem);
    EXPECT_EQ(rows(d, 2, 16, 33), c.page2Body);
    V pageLines;
    for (int page = 1; page <= c.pages; ++page)
      pageLines.push_back(std::to_string(page) + "\t7\t100\tR\t12\t   Página: " +
                          std::to_string(page) + " de " + std::to_string(c.pages));
    EXPECT_EQ(containing(d, "Página:"), pageLines);
  }
}

TEST_F(PrintQuote, HeaderVariants) {
  struct Case {
    const char* name;
    const char* sql;
    int from, to; // rows of page 1 compared
    V expected;
  };
  const std::string dt = "1\t7\t100\tR\t12\t   Página: 1 de 1";
  const std::string printed = "1\t6\t96\tR\t20\t   Impresso em: 20/03/2026 14:05:09";
  const std::string seller = "1\t6\t48\tC\t12b\tVendedor(a): MARIA SOUZA";
  const std::string number =
      "1\t7\t1\tL\t12\tNúmero: 0000001234   Dt.Pedido: 05/03/2026    Impresso por: FORÇA DE VENDAS";
  const Case cases[] = {
      {"no company header: rows 2 to 5 at column 48 stay empty",
       "UPDATE cadparametos SET ImprCabecalho = 'N';",
       1,
       7,
       {"1\t1\t48\tC\t12b\tORÇAMENTO", "1\t3\t1\tL\t12bi\tCond. Pgto...: DINHEIRO",
        "1\t2\t1\tL\t12bi\tForma Pgto...: A VISTA",
        "1\t5\t96\tR\t20\tDigitado por: PEDRO DIGITADOR", number,
        "1\t5\t1\tL\t12b\tPrev. Entrega: 10/03/2026", dt, printed, seller}},
      {"bonus order without seller and typist: BONIFICAÇÃO even with a condition",
       "UPDATE cadparametos SET ImprCabecalho = 'N';\n"
       "UPDATE pedido SET tipopedido = 'B', codfunc = 0, codusur = NULL, CodForma = 2;",
       1,
       7,
       {"1\t1\t48\tC\t12b\tORÇAMENTO", "1\t3\t1\tL\t12bi\tCond. Pgto...: BONIFICAÇÃO",
        "1\t2\t1\tL\t12bi\tForma Pgto...: BONIFICAÇÃO",
        "1\t5\t96\tR\t20\tDigitado por: FORÇA DE VENDAS", number,
        "1\t5\t1\tL\t12b\tPrev. Entrega: 10/03/2026", dt, printed,
        "1\t6\t48\tC\t12b\tVenda Direta"}},
      {"no condition, a form: no condition row",
       "UPDATE cadparametos SET ImprCabecalho = 'N';\n"
       "UPDATE pedido SET CodMoeda = NULL, CodForma = 2;",
       2,
       3,
       {"1\t2\t1\tL\t12bi\tForma Pgto...: BOLETO"}},
      {"the installation without Prev. Entrega",
       "UPDATE cadparametos SET ImprCabecalho = 'N';\n"
       "UPDATE cadempresa SET cnpj = '29.663.041/0001-17';",
       5,
       5,
       {"1\t5\t96\tR\t20\tDigitado por: PEDRO DIGITADOR"}},
      {"the romaneio installation",
       "UPDATE cadempresa SET cnpj = '35.904.176/0001-83';",
       1,
       7,
       {"1\t1\t48\tC\t12b\tROMANEIO",
        "1\t7\t1\tL\t12\tPedido: 0000001234   Prev. Entrega: 10/03/2026",
        "1\t5\t1\tL\t12b\tDt.Pedido: 05/03/2026", dt, printed, seller}},
      {"a CNPJ beginning with '.' shows the CPF",
       "UPDATE cadcliente SET cnpj = ' ./-';",
       9,
       9,
       {"1\t9\t1\tL\t12\tRaz.Soc.:007 - MERCADO JOAO", "1\t9\t55\tL\t12\tCPF.....:123.456.789-00"}},
      {"an empty CNPJ shows the CPF; a long name is cut at 44",
       "UPDATE cadcliente SET cnpj = '  ';\n"
       "UPDATE pedido SET cliente = ' SUPERMERCADO DO BAIRRO DE VILA NOVA E FILHOS LTDA ';",
       9,
       9,
       {"1\t9\t1\tL\t12\tRaz.Soc.:007 - SUPERMERCADO DO BAIRRO DE VILA NOVA E ",
        "1\t9\t55\tL\t12\tCPF.....:123.456.789-00"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    db.run("DELETE FROM pedidoitens;\nDELETE FROM cadprod;\n"
           "UPDATE cadparametos SET ImprCabecalho = 'S';\n"
           "UPDATE cadempresa SET cnpj = '11.222.333/0001-44';\n"
           "UPDATE cadcliente SET cnpj = '12.345.678/0001-90';\n"
           "UPDATE pedido SET tipopedido = 'E', codfunc = 3, codusur = 9, CodMoeda = 1, "
           "CodForma = NULL, cliente = NULL;\n");
    db.run(c.sql);
    addItem(1, std::string(38, 'D') + "-X-" + std::string(10, 'E'), "REF");
    const auto d = quote();
    EXPECT_EQ(rows(d, 1, c.from, c.to), c.expected);
    // The description is cut at 40 characters.
    EXPECT_EQ(containing(d, "DDD"), V{"1\t16\t28\tL\t17\t" + std::string(38, 'D') + "-X"});
  }
}

TEST_F(PrintQuote, AnOrderWithoutRowsGivesEmptyFieldsAndZeroTotals) {
  fv::report::Document d;
  ImprimirOrcamento(db.connection(), "999", 0, kNow, d);
  EXPECT_EQ(rows(d, 1, 7, 7),
            (V{"1\t7\t1\tL\t12\tNúmero: 0000000000   Dt.Pedido:     Impresso por: FORÇA DE VENDAS",
               "1\t7\t100\tR\t12\t   Página: 1 de 1"}));
  EXPECT_EQ(rows(d, 1, 16, 27), V{});
  EXPECT_EQ(containing(d, "Comprador"),
            V{"1\t31\t1\tL\t12b\tComprador:_________________________________  Qtde: 0 Peso: 0"});
  EXPECT_EQ(containing(d, "0,00"),
            (V{"1\t29\t88\tN\t12b\t     0,00", "1\t30\t88\tN\t12b\t     0,00",
               "1\t31\t88\tN\t12b\t     0,00"}));
}

TEST_F(PrintQuote, AQuoteInTheOrderNumberIsAValue) {
  fv::report::Document d;
  ImprimirOrcamento(db.connection(), "1234' OR '1'='1", 0, kNow, d);
  EXPECT_EQ(rows(d, 1, 16, 27), V{});
  EXPECT_EQ(db.scalar("select count(*) from pedido where codforma = 0"), "0");
}

} // namespace
