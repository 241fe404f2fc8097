// Numbers of the import: fields read with point or comma, scaling with ties to even, the
// number texts of statements, the order time and the order type.
#include "import/Numbers.h"
#include "import/Operations.h"
#include "platform/text/Errors.h"

#include <gtest/gtest.h>
#include <optional>

namespace fv::importacao {
namespace {

TEST(ImportNumbers, ScaledByTenThousandTiesToEven) {
  struct Case {
    const char* field;
    int64_t scaled;
  };
  const std::vector<Case> cases = {
      {"10.50", 105000},  {"10,50", 105000}, {"2", 20000},     {"0.00005", 0},
      {"0.00015", 2},     {"0.00025", 2},    {"-0.00015", -2}, {"1.23456", 12346},
      {"3.14159", 31416}, {"0", 0},          {"1E2", 1000000},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Escalar(LerNumero(c.field)), c.scaled) << c.field;
  // The worked example: 10 % of 11.6667 is 1.16667, scaled 11 667.
  EXPECT_EQ(Escalar(LerNumero("10") / 100 * LerNumero("11.6667")), 11667);
  for (const char* bad : {"", "abc", "1.2.3", "1,2x", "12-"})
    EXPECT_THROW(LerNumero(bad), ConversionError) << bad;
  EXPECT_THROW(Escalar(1e16L), ConversionError);
}

TEST(ImportNumbers, NumberTextsForStatements) {
  EXPECT_EQ(TextoNumero(1.1667), "1.1667");
  EXPECT_EQ(TextoNumero(21), "21");
  EXPECT_EQ(TextoNumero(-0.5), "-0.5");
  EXPECT_EQ(TextoNumero(1e20), "1E20");
  EXPECT_EQ(SqlNumero("1.5E-5"), "1.5E-5");
  EXPECT_EQ(SqlZeroMais(""), "0");
  EXPECT_EQ(SqlZeroMais("12,5"), "012.5");
  EXPECT_EQ(SqlZeroMais("-3"), "0-3");
  for (const char* bad : {"", "1E", "E5", "1 OR 1=1", "1e5; drop table x", "NAN"})
    EXPECT_THROW(SqlNumero(bad), ConversionError) << bad;
}

// ValorBase (0 when the text with "0" in front does not read) and the quantity of an
// audit-only item (1 then) come from the field's own reading: each is what reading "0" and
// the field gives.
TEST(ImportNumbers, ZeroPrefixedReadingIsTheFieldsOwnUnlessTheZeroSpoilsIt) {
  for (const char* field : {"11.6667", "7", ",5", ".25", "5 ", "1E2", "0", "-5", " 5", "+5", "",
                            "x", "E5", ",", "1,2,3", "5-"}) {
    std::optional<long double> ownReading;
    try {
      ownReading = LerNumero(field);
    } catch (const ConversionError&) {
    }
    for (double otherwise : {0.0, 1.0}) {
      double byDefinition = otherwise;
      try {
        byDefinition = static_cast<double>(LerNumero("0" + std::string(field)));
      } catch (const ConversionError&) {
      }
      EXPECT_EQ(zeroPrefixedNumber(field, ownReading, otherwise), byDefinition)
          << "'" << field << "'";
    }
  }
  EXPECT_DOUBLE_EQ(zeroPrefixedNumber("11.6667", LerNumero("11.6667"), 0), 11.6667);
  EXPECT_EQ(zeroPrefixedNumber("-5", LerNumero("-5"), 0), 0);
  EXPECT_EQ(zeroPrefixedNumber("", std::nullopt, 1), 0); // "0" alone reads
}

// Read in extended precision, refused as StrToFloat refuses.
TEST(ImportNumbers, FieldsReadInExtendedPrecision) {
  EXPECT_EQ(LerNumero("0.1"), 0.1L);
  EXPECT_EQ(LerNumero(" +2,5 "), 2.5L);
  EXPECT_EQ(LerNumero("1e-400"), 1e-400L); // below a double, kept
  for (const char* bad : {"1e400", "1e5000", "1 5", "--1"})
    EXPECT_THROW(LerNumero(bad), ConversionError) << bad;
  EXPECT_EQ(LerNumero("1e-5000"), 0.0L);
}

TEST(ImportNumbers, OrderTimeFromTheCharactersAfterTheDate) {
  struct Case {
    const char* field;
    const char* time;
  };
  // "yyyy-mm-dd hh:mm:ss" keeps its whole time, seconds included.
  const std::vector<Case> cases = {
      {"2024-05-17 14:32:19", "14:32:19"}, {"2024-05-17 14:32:10", "14:32:10"},
      {"2024-05-17  9:05:07", "09:05:07"}, {"2024-05-17 14:32", "14:32:00"},
      {"20240517xx08:15:00", "08:15:00"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(HoraPedido(c.field), c.time) << c.field;
  for (const char* bad : {"2024-05-17", "2024-05-17 25:00:00", "2024-05-17T14:32:10", ""})
    EXPECT_THROW(HoraPedido(bad), ConversionError) << bad;
}

TEST(ImportNumbers, OrderTypeOfField25) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"1", "E"}, {"2", "B"}, {"3", "T"}, {"4", "A"},  {"5", "O"},
      {"9", "9"}, {"", ""},   {"x", "x"}, {"05", "O"}, {"a3", "T"}};
  for (const auto& [field, tipo] : cases)
    EXPECT_EQ(TipoPedido(field), tipo) << field;
  EXPECT_THROW(TipoPedido("99999999999"), ConversionError);
}

} // namespace
} // namespace fv::importacao
