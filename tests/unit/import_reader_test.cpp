// The order file reader: line ends, fields, and the index error of a short record.
#include "import/OrderRecord.h"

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

} // namespace
} // namespace fv::importacao
