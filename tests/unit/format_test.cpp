#include "platform/text/Cp1252.h"
#include "platform/text/Errors.h"
#include "platform/text/Format.h"
#include "platform/text/TextRoutines.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace fv {
namespace {

TEST(FormatFloat, MasksOfTheSystem) {
  struct Case {
    const char* mask;
    double value;
    const char* expected;
  };
  const std::vector<Case> cases = {
      {"000", 7, "007"},
      {"000", 1234, "1234"},
      {"000", 99.5, "100"},
      {"0", 2.5, "3"},
      {"0", -2.5, "-3"},
      {"0", 0.4, "0"},
      {"0", -0.4, "0"}, // rounds to zero: no sign
      {"0", 1e17, "100000000000000000"},
      {"00", 0, "00"},
      {"0000000000", 12345, "0000012345"},
      {"0.00", 100000, "100000,00"},
      {"0.00", 2.675, "2,68"}, // rounded on the decimal text, not on the binary value
      {"0.00", 0.125, "0,13"},
      {"0.00", -0.125, "-0,13"},
      {"0.00", -0.001, "0,00"},
      {"0.00", 1e-10, "0,00"},
      {"0.000", 1.0005, "1,001"},
      {"0.000", 0.0005, "0,001"},
      {"##,##0.00", 1234.5, "1.234,50"},
      {"##,##0.00", 1234567.891, "1.234.567,89"},
      {"##,##0.00", 0, "0,00"},
      {"##,##0.00", -20, "-20,00"},
      {"##,##0.00", 999.995, "1.000,00"}, // the carry reaches a new thousands group
      {"##,##0.00", -1234567.5, "-1.234.567,50"},
      {"##,##0.00", 123, "123,00"},
      {"##,##0.000", 1234.5678, "1.234,568"},
      {"#,##0.##", 1234.5, "1.234,5"}, // '#' decimals are dropped when zero
      {"#,##0.##", 1234, "1.234"},
      {"#.00", 0.5, ",50"},
      {"R$ #,##0.00 !", 1.5, "R$ 1,50 !"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(FormatFloat(c.mask, c.value), c.expected) << c.mask << " of " << c.value;
}

TEST(FormatFloat, UsesTheGivenSeparatorsAndFallsBackForSpecialValues) {
  FormatSettings us;
  us.decimalSeparator = '.';
  us.thousandSeparator = ',';
  EXPECT_EQ(FormatFloat("##,##0.00", 1234567.891, us), "1,234,567.89");
  EXPECT_EQ(FormatFloat("0.00", std::nan("")), "NAN");
  EXPECT_EQ(FormatFloat("0.00", -std::numeric_limits<double>::infinity()), "-INF");
}

TEST(FormatFloat, PointedTextCutForTheExchangeFile) {
  const std::string text = VirgulaParaPonto(FormatFloat("0.00", 100000));
  EXPECT_EQ(text, "100000.00");
  EXPECT_EQ(text.substr(0, 8), "100000.0");
}

TEST(FloatToStr, GeneralFormatWithFifteenDigits) {
  struct Case {
    double value;
    const char* expected;
  };
  const std::vector<Case> cases = {
      {0, "0"},
      {100, "100"},
      {-3, "-3"},
      {12.5, "12,5"},
      {12.50, "12,5"},
      {0.1 + 0.2, "0,3"},
      {1.0 / 3, "0,333333333333333"},
      {2.0 / 3, "0,666666666666667"},
      {0.001, "0,001"},
      {0.0001, "0,0001"},
      {0.00001, "1E-5"},
      {-0.000015, "-1,5E-5"},
      {123456789012345, "123456789012345"},
      {999999999999999.9, "1E15"}, // 15 digits round up into the exponent form
      {1e15, "1E15"},
      {1.5e20, "1,5E20"},
      {-2.5e-300, "-2,5E-300"},
      {std::nan(""), "NAN"},
      {std::numeric_limits<double>::infinity(), "INF"},
      {-std::numeric_limits<double>::infinity(), "-INF"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(FloatToStr(c.value), c.expected) << c.value;
}

TEST(StrToFloat, ReadsCommaDecimals) {
  struct Case {
    const char* text;
    double expected;
  };
  const std::vector<Case> cases = {
      {"12,5", 12.5}, {" -1,5 ", -1.5}, {"1,5E3", 1500}, {"+3", 3},    {",5", 0.5},
      {"5,", 5},      {"1e-2", 0.01},   {"2E+2", 200},   {"007", 7},   {"0", 0},
      {"1E-400", 0},  {"0,1", 0.1},     {"-0", 0},       {"  42", 42},
  };
  for (const auto& c : cases)
    EXPECT_EQ(StrToFloat(c.text), c.expected) << c.text;

  FormatSettings pointed;
  pointed.decimalSeparator = '.';
  EXPECT_EQ(StrToFloat("12.5", pointed), 12.5);
}

TEST(StrToFloat, RejectsAnythingElseWithTheFrameworkMessage) {
  for (const char* text : {"12.5", "1.234,50", "", " ", "abc", "-", "+", ",", "1,2,3", "1E", "1E+",
                           "12a", "1 2", "--1", "1E400", "inf", "nan", "0x10"}) {
    try {
      StrToFloat(text);
      ADD_FAILURE() << "accepted '" << text << "'";
    } catch (const ConversionError& e) {
      EXPECT_EQ(std::string(e.what()),
                "'" + std::string(text) + fv::cp1252("' não é um valor de ponto flutuante válido"));
    }
  }
}

TEST(StrToInt, ReadsThirtyTwoBitIntegers) {
  struct Case {
    const char* text;
    int32_t expected;
  };
  const std::vector<Case> cases = {
      {"00000000000", 0},
      {"2147483647", 2147483647},
      {"-2147483648", INT32_MIN},
      {"  42", 42},
      {"+7", 7},
      {"-0", 0},
      {"$FF", 255},
      {"$7fffffff", INT32_MAX},
      {"-$10", -16},
  };
  for (const auto& c : cases)
    EXPECT_EQ(StrToInt(c.text), c.expected) << c.text;
}

TEST(StrToInt, RejectsAnythingElseWithTheFrameworkMessage) {
  for (const char* text : {"2147483648", "-2147483649", "99999999999", "", " ", "-", "12a", "42 ",
                           "1.0", "1,0", "$", "$G", "0x10", "$100000000"}) {
    try {
      StrToInt(text);
      ADD_FAILURE() << "accepted '" << text << "'";
    } catch (const ConversionError& e) {
      EXPECT_EQ(std::string(e.what()),
                "'" + std::string(text) + fv::cp1252("' não é um valor inteiro válido"));
    }
  }
}

TEST(StrToInt64, ReadsSixtyFourBitIntegers) {
  EXPECT_EQ(StrToInt64("99999999999"), 99999999999);
  EXPECT_EQ(StrToInt64("9223372036854775807"), INT64_MAX);
  EXPECT_EQ(StrToInt64("-9223372036854775808"), INT64_MIN);
  EXPECT_EQ(StrToInt64(" -17"), -17);
  for (const char* text : {"9223372036854775808", "-9223372036854775809", "", "1e3"})
    EXPECT_THROW(StrToInt64(text), ConversionError) << text;
}

TEST(IntToStr, PlainDigits) {
  EXPECT_EQ(IntToStr(0), "0");
  EXPECT_EQ(IntToStr(-5), "-5");
  EXPECT_EQ(IntToStr(1234567), "1234567");
  EXPECT_EQ(IntToStr(INT64_MIN), "-9223372036854775808");
}

} // namespace
} // namespace fv
