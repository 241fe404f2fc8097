// An ERP larger than the file buffer and than what the server sends in one read: rows
// streamed from the server and records flushed to the file in pieces still give every
// record once, whole and in order, in two record families that read the same products.
#include "export_support.h"

#include <gtest/gtest.h>

namespace fvtest {
namespace {

TEST(ExportLarge, ProductsAndPricesAcrossStreamAndBufferBoundaries) {
  constexpr int kProducts = 40000;
  ExportWorkplace w;
  w.seed("insert into cadparametos (verestoque, PrecoTablet) values ('N', 'A');\n"
         "insert into cadsecao values (1, 'Geral', 'S');\n"
         "insert into cadprod (codprod, descricao, und, codsecao, CodMarca, referencia,"
         " NomenclaturaMercosul, qtestoque, punit, vlmenorpreco, MultiploAtacado, dtcadastro)"
         " select seq, concat('Produto numero ', seq), 'UN', 1, 2, concat('REF-', seq),"
         " '10063021', 10, 5.5, 5, 12, '2024-01-01' from seq_1_to_40000;");
  auto r = w.exportar({"--only", "13,15"});
  ASSERT_EQ(r.status, 0) << r.err;

  auto code = [](int i) {
    std::string s = std::to_string(i);
    return std::string(s.size() < 3 ? 3 - s.size() : 0, '0') + s;
  };
  std::string expected;
  // No active price table: one record of the default table per product.
  for (int i = 1; i <= kProducts; ++i)
    expected += "13|" + code(i) + "|01|UN||5.50|9.09|1||||2024-01-01 00:00:00||||\r\n";
  for (int i = 1; i <= kProducts; ++i)
    expected += "15|" + code(i) + "|1|2|Produto numero " + std::to_string(i) +
                " UN|10|UN|5.500|1|0|9.09||0|0|0|0|0|Embalagem: 1X12|0|0|1|0|REF-" +
                std::to_string(i) + "||10063021|1|1|\r\n";
  const std::string file = w.exchangeFile();
  ASSERT_GT(file.size(), size_t{2} << 20);
  EXPECT_TRUE(file == expected)
      << "the first difference is at byte "
      << std::mismatch(file.begin(), file.end(), expected.begin(), expected.end()).first -
             file.begin();
}

} // namespace
} // namespace fvtest
