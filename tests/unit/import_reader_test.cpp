// The order file reader: line ends, fields, the index error of a short record, and the
// records read once into their fields, a bad field's error kept for the step that takes it.
#include "import/OrderFiles.h"
#include "import/OrderRecord.h"
#include "import/OrderUnit.h"
#include "platform/text/Cp1252.h"
#include "platform/text/ErrorText.h"
#include "platform/text/Errors.h"
#include "platform/text/Lines.h"
#include "support/OrderFileRecord.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace fv::importacao {
namespace {

TEST(OrderFileReader, LineEnds) {
  struct Case {
    std::string bytes;
    std::vector<std::string> lines;
  };
  const std::vector<Case> cases = {
      {"", {}},
      {"a\r\nb\r\n", {"a", "b"}},
      {"a\nb", {"a", "b"}},
      {"a\rb\r", {"a", "b"}},
      {"a\r\n\r\nb", {"a", "", "b"}},
      {"a\n\rb", {"a", "", "b"}}, // LF then CR: two breaks
      {"\r\n", {""}},
      {std::string("x\0y\x80\x9F\r\n", 7), {std::string("x\0y\x80\x9F", 5)}},
  };
  for (const auto& c : cases) {
    auto got = splitLines(c.bytes);
    EXPECT_EQ(std::vector<std::string>(got.begin(), got.end()), c.lines) << c.bytes;
  }
}

TEST(OrderFileReader, FieldsDropOneTrailingEmptyField) {
  struct Case {
    std::string line;
    std::vector<std::string> fields;
  };
  const std::vector<Case> cases = {
      {"16|a|b|", {"16", "a", "b"}},
      {"16|a||", {"16", "a", ""}},
      {"16||b", {"16", "", "b"}},
      {"|FIM|", {"", "FIM"}},
      {"14", {"14"}},
      {"", {""}},
      {"|", {""}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(splitFields(c.line), c.fields) << c.line;
}

TEST(OrderFileReader, ShortRecordNamesPositionAndTag) {
  Record r(splitFields("16|1|2|"));
  EXPECT_EQ(r[2], "2");
  try {
    (void)r[29];
    FAIL() << "no index error";
  } catch (const FieldIndexError& e) {
    EXPECT_STREQ(e.what(), "List index out of bounds (29): o registro 16 tem 3 campos, falta o "
                           "campo 29");
  }
}

// The error a field's value raises when a step takes it (empty when it raises none).
template <class T> std::string errorOf(const Checked<T>& v) {
  try {
    (void)*v;
  } catch (const std::exception& e) {
    return e.what();
  }
  return {};
}

TEST(OrderFileReader, ItemFieldsReadOnceTheirErrorsRaisedWhereTaken) {
  // Nine fields: the quantity is missing, the base value does not convert.
  const ItemRecord i = readItem("17|9001|100||5||21,00|1,2,3|10,50|");
  EXPECT_EQ(*i.tabletOrderId, "9001");
  EXPECT_EQ(*i.codprod, "100");
  EXPECT_EQ(*i.discountPercent, 5.0L);
  EXPECT_EQ(*i.lineValue, "21.00");
  EXPECT_EQ(*i.unitPrice, 105000); // scaled by 10 000
  EXPECT_EQ(*i.punit, "10.50");
  EXPECT_EQ(errorOf(i.baseValue), cp1252("'1,2,3' não é um valor de ponto flutuante válido"));
  EXPECT_THROW((void)*i.baseValue, ConversionError);
  for (const std::string& e : {errorOf(i.quantity), errorOf(i.quantityText),
                               errorOf(i.auditQuantity), errorOf(i.quantity)})
    EXPECT_EQ(e, "List index out of bounds (9): o registro 17 tem 9 campos, falta o campo 9");
  EXPECT_THROW((void)*i.quantity, FieldIndexError);

  const ItemRecord j = readItem(fvtest::record<kOrderItemLayout>(
      {{"product", "1 OR 1=1"}, {"baseValue", "-3"}, {"unitPrice", "1E2"}, {"quantity", ""}}));
  EXPECT_EQ(errorOf(j.codprod), cp1252("'1 OR 1=1' não é um número inteiro válido"));
  EXPECT_EQ(*j.ValorBase, 0);         // "0-3" does not read
  EXPECT_EQ(*j.unitPrice, 1000000);   // a number ...
  EXPECT_NE(errorOf(j.punit), "");    // ... but not a plain one for the statement
  EXPECT_NE(errorOf(j.quantity), ""); // empty: no number
  EXPECT_EQ(*j.auditQuantity, 0);     // "0" alone reads
}

TEST(OrderFileReader, HeaderFieldsInTheFormsTheirStatementsWrite) {
  const HeaderRecord h =
      readHeader(fvtest::record<kOrderHeaderLayout>({{"tabletOrderId", "A-90,1"},
                                                     {"priceTable", "T3"},
                                                     {"seller", "5,0"},
                                                     {"tabletOrderNumber", "1 OR 1=1"},
                                                     {"dateTime", "2024-05-17 14:32:19"},
                                                     {"netTotal", "20,5"},
                                                     {"observation", "a'b#c"},
                                                     {"orderType", "3"}},
                                                    29));
  // Each form: its value, or the error it raises when taken.
  const std::vector<std::pair<const Checked<std::string>*, std::string>> cases = {
      {&h.tabletOrderId, "A-90,1"},
      {&h.tabletOrderIdDigits, "901"},
      {&h.priceTable, "T3"},
      {&h.priceTableDigits, "3"},
      {&h.seller, "5.0"},
      {&h.sellerDigits, "50"},
      {&h.tabletOrderNumber, cp1252("error: '1 OR 1=1' não é um número válido")},
      {&h.tabletOrderNumberDigits, "111"},
      {&h.orderTime, "14:32:19"},
      {&h.orderDate, "20240517"},
      {&h.netTotal, "20.5"},
      {&h.observation, "a b c"},
      {&h.orderType, "T"},
      {&h.customerCodeInteger, cp1252("error: '' não é um número inteiro válido")},
      {&h.customerCodeDigits, "00000000000"},
      {&h.latitude, ""},
      {&h.longitude,
       "error: List index out of bounds (29): o registro 16 tem 29 campos, falta o campo 29"},
  };
  for (const auto& [form, expected] : cases)
    EXPECT_EQ(form->ok() ? **form : "error: " + errorOf(*form), expected);
}

TEST(OrderFileReader, CustomerFailsAtTheFirstMissingFieldItsImportReads) {
  // Field 37 is read last but one: a record of 30 fields fails there, not at 30.
  const std::vector<std::pair<size_t, int>> cases = {{30, 37}, {27, 28}, {25, 28}, {20, 21}};
  for (const auto& [count, missing] : cases) {
    const CustomerRecord c = readCustomer(fvtest::record<kCustomerLayout>({}, count));
    EXPECT_EQ(errorOf(c), "List index out of bounds (" + std::to_string(missing) +
                              "): o registro 18 tem " + std::to_string(count) +
                              " campos, falta o campo " + std::to_string(missing))
        << count;
  }
  const CustomerRecord c = readCustomer(fvtest::record<kCustomerLayout>(
      {{"customerCode", "0"}, {"phone1", "11 3456-7890"}, {"tradeName", std::string(120, 'F')}}));
  EXPECT_EQ(c->phone1, "(11)03456-7890");
  EXPECT_EQ(c->phone2, "(00)00000-0000");
  EXPECT_EQ(c->tradeName.size(), 99u);
  EXPECT_EQ(*c->taxIdNumber, 0);
}

TEST(OrderFileReader, EachHeaderStartsAUnitOfItsRecords) {
  const std::vector<std::string> lines = {"18|x|", "16|1|", "17|1|", "14|", "16|2|", "|FIM|"};
  const auto units = readOrderUnits(std::vector<std::string_view>(lines.begin(), lines.end()));
  ASSERT_EQ(units.size(), 3u);
  std::vector<std::pair<size_t, std::vector<std::string>>> got;
  for (const auto& u : units) {
    got.push_back({u.firstLine, {}});
    for (const auto& r : u.records)
      got.back().second.push_back(r.tag + (r.record.index() ? "*" : ""));
  }
  EXPECT_EQ(got, (std::vector<std::pair<size_t, std::vector<std::string>>>{
                     {0, {"18*"}}, {1, {"16*", "17*", "14"}}, {4, {"16*", ""}}}));
}

} // namespace
} // namespace fv::importacao

// Whether a file is complete, read from its end only, agrees with its lines read whole.
TEST(OrderFileEnd, TheEndMarkerReadFromTheEndAgreesWithTheWholeFile) {
  fvtest::TempDir tmp;
  const std::string longa(10000, 'x');
  const std::string quebras(9000, '\n');
  const std::vector<std::pair<std::string, bool>> casos = {
      {"16|1|\r\n|FIM|\r\n", true},
      {"16|1|\r\n|FIM|", true},
      {"|FIM|", true},
      {"16|1|\r\n|FIM|\r\n\r\n\n\r", true},
      {"16|1|\r\n|FIM|" + quebras, true},
      {longa + "\r\n|FIM|\r\n", true},
      {"16|1|\r|FIM|\r", true},
      {"", false},
      {"\r\n\r\n", false},
      {"16|1|\r\n", false},
      {"16|1|\r\n|FIM", false},
      {"16|1|\r\nx|FIM|\r\n", false},
      {"|FIM|\r\n17|1|\r\n", false},
      {longa, false},
      {longa + quebras, false},
  };
  for (const auto& [bytes, completo] : casos) {
    SCOPED_TRACE(fv::excerpt(bytes));
    fvtest::writeFile(tmp / "p.txt", bytes);
    std::string erro;
    EXPECT_EQ(fv::importacao::endsWithEndMarker(tmp / "p.txt", erro), std::optional(completo));
    EXPECT_EQ(fv::importacao::isComplete(fv::splitLines(bytes)), completo);
  }
  std::string erro;
  EXPECT_FALSE(fv::importacao::endsWithEndMarker(tmp / "absent.txt", erro).has_value());
  EXPECT_FALSE(erro.empty());
}
