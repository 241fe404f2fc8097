// Customer (18), receivable (19) and route-customer (21) records, with the customer
// fix-ups and the empty line before the customers and before the receivables.
#include "export_support.h"

#include <gtest/gtest.h>
#include <map>

namespace fvtest {
namespace {

// A customer record: the 39 positions, the constant ones filled in.
std::string cliente(std::map<int, std::string> p, const std::string& tabelasProprias = "0") {
  // Positions every record carries with the same value; only 33 varies, following the company
  // through tabelasProprias.
  std::map<int, std::string> constantes = {{9, "1"},  {27, "0"}, {32, "1"}, {33, tabelasProprias},
                                           {34, "0"}, {35, "0"}};
  // The record type comes first, so each record holds 40 fields in all.
  std::vector<std::string> f{"18"};
  for (int pos = 1; pos <= 39; ++pos)
    f.push_back(constantes.count(pos) ? constantes[pos] : p[pos]);
  return fields(f);
}

// Seven customers, each for one fix-up or exclusion: 1 complete with a company tax id, 2 a person
// with table 5 and no seller, 3 a short company id beside a person's one, 4 only the letters 'ab',
// 5 a blank name, 6 town code 1234, 7 a company id of zeros beside a person's one.
const std::string kClientes = R"(
insert into cadfunc (codfunc, nome, CodTabelaPrecoTablet) values (7, 'V', 3);
insert into cadcliente (codcli, cliente, fantasia, cnpj, cpf, codmoeda, CodFunc, codtabela,
  codmunicipio, periodicidade, ie, rg, tel1, tel2, contato, endereco, bairro, cep, uf, obs,
  ativo, numero, complemento) values
  (1, 'Mercadinho São José', 'Mercadinho', '12.345.678/0001-95', null, 2, 7, 1, 2304400,
   'Semanal', '06.123456-7', '123', '(85) 3222-1111', null, 'João', 'Rua A, 10', 'Centro',
   '60000-000', 'CE', 'Linha 1\r\nLinha 2\nLinha 3', null, '10', 'Loja 2'),
  (2, 'Ana Souza', null, null, '123.456.789-09', 0, null, 5, 2303709, null, '12345',
   '2001010123456', null, null, null, null, null, null, 'CE', null, 'N', null, null),
  (3, 'Bar do Zé', 'Zé''s', '123', '987.654.321-00', null, 7, 1, 2304400, null, null, null,
   null, null, null, null, null, null, 'CE', null, 'S', null, null),
  (4, 'Sem Documento', null, 'ab', null, null, 7, 1, 2304400, null, null, null, null, null,
   null, null, null, null, 'CE', null, 'S', null, null),
  (5, '   ', null, null, '111.222.333-44', null, 7, 1, 2304400, null, null, null, null, null,
   null, null, null, null, 'CE', null, 'S', null, null),
  (6, 'Vila Pequena', null, '11.111.111/0001-11', null, null, 7, 1, 1234, null, null, null,
   null, null, null, null, null, null, 'CE', null, 'S', null, null),
  (7, 'Zerado', null, '00.000.000/0000-00', '111.222.333-44', 1, 7, 1, 2304400, null, null,
   null, null, null, null, null, null, null, 'CE', null, 'S', null, null);
)";

TEST(ExportCustomer, CustomersAfterTheirFixUps) {
  ExportWorkplace w;
  // The company row decides which price-table rule the customers get.
  w.seed("insert into cadempresa (codempresa, cnpj) values (1, '07.526.557/0001-00');" + kClientes);
  // --only 18 limits the file to customer records.
  auto r = w.exportar({"--only", "18"});
  // ASSERT, since comparing the file means nothing after a failed run.
  ASSERT_EQ(r.status, 0) << r.err;
  // Customers 4, 5 and 6 are not sent. Tax ids lose their punctuation; 3 and 7 fall back to the
  // person's id and get F in 12, while 1 gets J. Accents go, "Zé's" becomes "Ze s", and each CR or
  // LF in the notes becomes one space. Customers of seller 7 get its table 3 in 7, while 2,
  // without a seller, keeps 5. Position 26 is 1 for a null or S active flag and 0 for N.
  EXPECT_EQ(w.exchangeFile(), records({"",
                                       cliente({{1, "1"},
                                                {2, "12345678000195"},
                                                {4, "2"},
                                                {6, "7"},
                                                {7, "3"},
                                                {8, "2304400"},
                                                {10, "Mercadinho Sao Jose"},
                                                {11, "Mercadinho"},
                                                {12, "J"},
                                                {13, "Semanal"},
                                                {14, "06.123456-7"},
                                                {15, "(85) 3222-1111"},
                                                {20, "Joao"},
                                                {21, "Rua A, 10"},
                                                {22, "Centro"},
                                                {23, "60000-000"},
                                                {24, "CE"},
                                                {25, "Linha 1  Linha 2 Linha 3"},
                                                {26, "1"},
                                                {28, "10"},
                                                {29, "Loja 2"}}),
                                       cliente({{1, "2"},
                                                {2, "12345678909"},
                                                {7, "5"},
                                                {8, "2303709"},
                                                {10, "Ana Souza"},
                                                {12, "F"},
                                                {14, "2001010123456"},
                                                {24, "CE"},
                                                {26, "0"}}),
                                       cliente({{1, "3"},
                                                {2, "98765432100"},
                                                {6, "7"},
                                                {7, "3"},
                                                {8, "2304400"},
                                                {10, "Bar do Ze"},
                                                {11, "Ze s"},
                                                {12, "F"},
                                                {24, "CE"},
                                                {26, "1"}}),
                                       cliente({{1, "7"},
                                                {2, "11122233344"},
                                                {4, "1"},
                                                {6, "7"},
                                                {7, "3"},
                                                {8, "2304400"},
                                                {10, "Zerado"},
                                                {12, "F"},
                                                {24, "CE"},
                                                {26, "1"}})}));
  // The fix-ups stay in the database, also for customers that were not sent.
  EXPECT_EQ(w.db.scalar("select concat(codtabela, ativo) from cadcliente where codcli=1"), "3S");
  // The tax ids emptied by the fix-ups are written back, so this count covers customers that were
  // sent and those that were not.
  EXPECT_EQ(w.db.scalar("select count(*) from cadcliente where cnpj is null"), "4");
}

TEST(ExportCustomer, TheCompanyWhoseCustomersKeepTheirTable) {
  ExportWorkplace w;
  // With this company, only customer 3 is left to check that its own table stays.
  w.seed("insert into cadempresa (codempresa, cnpj) values (1, '47.118.205/0001-62');" + kClientes +
         "delete from cadcliente where codcli <> 3;");
  auto r = w.exportar({"--only", "18"});
  ASSERT_EQ(r.status, 0) << r.err;
  // Same fields as customer 3 above, except table 1 in position 7 and 1 in position 33.
  EXPECT_EQ(w.exchangeFile(), records({"", cliente({{1, "3"},
                                                    {2, "98765432100"},
                                                    {6, "7"},
                                                    {7, "1"},
                                                    {8, "2304400"},
                                                    {10, "Bar do Ze"},
                                                    {11, "Ze s"},
                                                    {12, "F"},
                                                    {24, "CE"},
                                                    {26, "1"}},
                                                   "1")}));
}

// Receivables 101 (installment 0), 103 (consumer customer 99) and 104 (the CC currency) are left
// out. 100/2, which has a payment date, ends in 1|0 and the open ones end in 0|1. 12.50 prints as
// 12.5 and 100.00 as 100, a null issue date becomes 1899-12-30, and tax ids go out as stored, with
// punctuation. The first expected record is the empty line before the receivables.
TEST(ExportCustomer, ReceivablesAndRouteCustomers) {
  // In the route-customer case, row 3 names customer 50, which does not exist, and is dropped. Row
  // 4 is customer 3, whose company id '123' is too short, so the person's id goes out. A null flag
  // leaves the last field empty, and no empty line comes first.
  runExportCases({
      {"receivables: open and paid, consumer and cards left out",
       kClientes + R"(
insert into cadparametos (CodCliConsumidor) values (99);
insert into cadcliente (codcli, cliente, cpf, codmunicipio) values (99, 'Consumidor', '000.000.000-00', 2304400);
insert into cadmoeda values (1, 'Dinheiro', 'DI', 'S'), (2, 'Cartão', 'CC', 'S'),
  (3, 'Boleto Bancário', 'BO', 'S');
insert into contasreceber values
  (100, 1, 1, '2024-01-10', '2024-02-10', 3, 12.50, null),
  (100, 2, 1, '2024-01-10', '2024-03-10', 3, 1234.56, '2024-03-01'),
  (101, 0, 1, '2024-01-10', '2024-02-10', 3, 10, null),
  (102, 1, 2, '2024-04-01', '2024-04-30', 1, 100.00, null),
  (103, 1, 99, '2024-04-01', '2024-04-30', 1, 5, null),
  (104, 1, 1, '2024-04-01', '2024-04-30', 2, 5, null),
  (105, 1, 3, '2024-04-01', '2024-04-30', 1, 5, null),
  (106, 1, 2, null, '2024-05-05', 1, 0.5, null);)",
       {"--only", "19"},
       {"", "19|100|1|12.345.678/0001-95|2024-01-10|2024-02-10|Boleto Bancario|12.5|0|1|",
        "19|100|2|12.345.678/0001-95|2024-01-10|2024-03-10|Boleto Bancario|1234.56|1|0|",
        "19|102|1|123.456.789-09|2024-04-01|2024-04-30|Dinheiro|100|0|1|",
        // Selected by its person's tax id, sent with its short company one (no fix-up
        // runs without the customer records).
        "19|105|1|123|2024-04-01|2024-04-30|Dinheiro|5|0|1|",
        "19|106|1|123.456.789-09|1899-12-30|2024-05-05|Dinheiro|0.5|0|1|"},
       true},
      {"route customers: the person's tax id when it is long enough, no final separator",
       kClientes + R"(
insert into clienterota values (1, 1, 1, 1, 7, 'S'), (2, 1, 2, 2, 7, null), (3, 2, 50, 1, 8, 'S'),
  (4, 2, 3, 1, 8, 'N');)",
       {"--only", "21"},
       {"21|1|12.345.678/0001-95|1|1|7|S", "21|1|123.456.789-09|2|2|7|",
        "21|2|987.654.321-00|3|1|8|N"},
       true},
  });
}

} // namespace
} // namespace fvtest
