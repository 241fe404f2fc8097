#include "platform/text/Cp1252.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace fv {
namespace {

TEST(Cp1252, EveryByteSurvivesARoundTripThroughUtf8) {
  for (int b = 0; b < 256; ++b) {
    const std::string byte(1, static_cast<char>(b));
    EXPECT_EQ(cp1252(toUtf8(byte)), byte) << "byte " << b;
  }
}

TEST(Cp1252, HighControlRangeMapsToTheWindowsCharacters) {
  // 0x80..0x9F in order, without the five undefined bytes.
  const std::string expected = "€‚ƒ„…†‡ˆ‰Š‹ŒŽ‘’“”•–—˜™š›œžŸ";
  std::string utf8;
  for (int b = 0x80; b <= 0x9F; ++b) {
    if (b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D)
      EXPECT_EQ(cp1252ToUnicode(static_cast<unsigned char>(b)), static_cast<char32_t>(b));
    else
      utf8 += toUtf8(std::string(1, static_cast<char>(b)));
  }
  EXPECT_EQ(utf8, expected);
}

TEST(Cp1252, ConvertsBetweenTheTwoEncodings) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"FORÇA DE VENDAS", "FOR\xC7"
                          "A DE VENDAS"},
      {"ação", "a\xE7\xE3o"},
      {"nº ª ÿ", "n\xBA \xAA \xFF"},
      {"€ 5", "\x80 5"},
      {"", ""},
      {std::string("a\0b", 3), std::string("a\0b", 3)},
  };
  for (const auto& [utf8, bytes] : cases) {
    EXPECT_EQ(cp1252(utf8), bytes) << utf8;
    EXPECT_EQ(toUtf8(bytes), utf8) << utf8;
  }
}

TEST(Cp1252, CharactersWithoutAByteBecomeQuestionMarks) {
  EXPECT_EQ(cp1252("a日b😀c\u0100\u0080"), "a?b?c??");
}

TEST(Cp1252, BytesThatAreNotUtf8AreTakenAsWindows1252) {
  const std::vector<std::string> notUtf8 = {
      "\xE7",
      "a\xE7\xE3o",       // text that is already 8-bit
      "\xC3",             // sequence cut by the end of the text
      "\xC3(",            // lead byte without continuation
      "\xC0\xAF",         // overlong form of '/'
      "\xED\xA0\x80",     // encoded surrogate
      "\xF4\x90\x80\x80", // beyond U+10FFFF
      "\x80\xBF",
      "\xFE\xFF", // stray continuation bytes, never-valid bytes
  };
  for (const auto& bytes : notUtf8)
    EXPECT_EQ(cp1252(bytes), bytes) << toUtf8(bytes);
  EXPECT_EQ(cp1252("\xE7 é"), "\xE7 \xE9"); // mixed: the valid part is still decoded
}

} // namespace
} // namespace fv
