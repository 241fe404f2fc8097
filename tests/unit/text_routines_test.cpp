#include "platform/text/Cp1252.h"
#include "platform/text/TextRoutines.h"

#include <gtest/gtest.h>

#include <array>
#include <utility>
#include <vector>

namespace fv {
namespace {

using Cases = std::vector<std::pair<std::string, std::string>>;

template <typename F> void expectEach(const Cases& cases, F routine) {
  for (const auto& [in, expected] : cases)
    EXPECT_EQ(routine(in), expected) << "input: \"" << toUtf8(in) << "\"";
}

TEST(LimparTexto, EveryByteFollowsTheReplacementTable) {
  // Written from the character table, as UTF-8, so the bytes come from the converter.
  const std::vector<std::pair<std::string, char>> table = {
      {"\r#'|ªº", ' '}, {"ÀÁÂÃÄ", 'A'}, {"Ç", 'C'},    {"ÈÉÊË", 'E'},  {"ÌÍÎÏ", 'I'},
      {"Ñ", 'N'},       {"ÒÓÔÕÖ", 'O'}, {"ÙÚÛÜ", 'U'}, {"àáâãä", 'a'}, {"ç", 'c'},
      {"èéêë", 'e'},    {"ìíîï", 'i'},  {"ñ", 'n'},    {"òóôõö", 'o'}, {"ùúûü", 'u'}};
  std::array<char, 256> expected;
  for (int b = 0; b < 256; ++b)
    expected[b] = static_cast<char>(b);
  for (const auto& [chars, replacement] : table)
    for (char c : cp1252(chars))
      expected[static_cast<unsigned char>(c)] = replacement;

  for (int b = 0; b < 256; ++b) {
    const std::string in(1, static_cast<char>(b));
    EXPECT_EQ(LimparTexto(in), std::string(1, expected[b])) << "byte " << b;
  }
}

TEST(StripAccents, TakesLimparTextosLettersAndKeepsItsSeparators) {
  const std::string separators = cp1252("\r#'|ªº");
  for (int b = 0; b < 256; ++b) {
    const std::string in(1, static_cast<char>(b));
    const bool separator = separators.find(static_cast<char>(b)) != std::string::npos;
    EXPECT_EQ(StripAccents(in), separator ? in : LimparTexto(in)) << "byte " << b;
  }
}

TEST(LimparTexto, KeepsLengthAndOnlyTouchesTableCharacters) {
  expectEach(
      {
          {cp1252("Conceição nº 5 | D'Ávila"), "Conceicao n  5   D Avila"},
          {"linha\r\nfim", "linha \nfim"},
          {cp1252("\"ÝýÿÅåÆæØøß\""), cp1252("\"ÝýÿÅåÆæØøß\"")},
          {"  a  ", "  a  "},
          {"", ""},
          {std::string("a\0b", 3), std::string("a\0b", 3)},
      },
      LimparTexto);
}

TEST(SomenteDigitos, KeepsDigitsOrElevenZeros) {
  expectEach(
      {
          {"(85) 3333-4444", "8533334444"},
          {"123.456.789-09", "12345678909"},
          {"0", "0"},
          {"", "00000000000"},
          {"abc", "00000000000"},
          {cp1252("½ ¹²³"), "00000000000"}, // only the ASCII digits count
      },
      SomenteDigitos);
}

TEST(VirgulaEPonto, ReplaceOnlyTheirOneCharacter) {
  expectEach({{"1.234,50", "1.234.50"}, {"12,5", "12.5"}, {"", ""}, {"1,2,3", "1.2.3"}},
             VirgulaParaPonto);
  expectEach({{"1.234,50", "1,234,50"}, {"12.5", "12,5"}, {"", ""}, {"a.b.c", "a,b,c"}},
             PontoParaVirgula);
}

TEST(RemoverSeparadores, RemovesTheSevenSeparators) {
  expectEach(
      {
          {"123.456.789-09", "12345678909"},
          {"12.345.678/0001-95", "12345678000195"},
          {"( 'a' )", "a"},
          {"a,b;c_d\te", "a,b;c_d\te"}, // other punctuation and control characters stay
          {"", ""},
      },
      RemoverSeparadores);
}

TEST(QuebrasParaEspaco, TurnsCarriageReturnAndLineFeedIntoBlanks) {
  expectEach({{"a\r\nb\nc\rd", "a  b c d"}, {"\t|x", "\t|x"}, {"", ""}}, QuebrasParaEspaco);
}

TEST(ContemBits, TrueOnlyWhenEveryMaskBitIsSet) {
  struct Case {
    int64_t value, mask;
    bool expected;
  };
  for (const auto& c : std::vector<Case>{{16, 16, true},
                                         {32, 16, false},
                                         {48, 16, true},
                                         {48, 48, true},
                                         {16, 48, false},
                                         {0, 0, true},
                                         {-1, 0x7FFFFFFF, true}})
    EXPECT_EQ(ContemBits(c.value, c.mask), c.expected) << c.value << " / " << c.mask;
}

TEST(CaseAndTrim, AsciiOnlyCaseChangesAndControlCharacterTrimming) {
  expectEach({{cp1252("ação Ça z"), cp1252("AçãO ÇA Z")}, {"", ""}}, UpperCase);
  expectEach({{cp1252("AÇÃO ça Z"), cp1252("aÇÃo ça z")}, {"", ""}}, LowerCase);
  expectEach(
      {
          {" \t\r\n a b \x01\x1F ", "a b"},
          {"\xA0x\xA0", "\xA0x\xA0"}, // no-break space is above ' '
          {"   ", ""},
          {"", ""},
      },
      Trim);
  expectEach({{"\t a \t", "a \t"}, {" ", ""}}, TrimLeft);
  expectEach({{"\t a \t", "\t a"}, {" ", ""}}, TrimRight);

  EXPECT_TRUE(SameText("CONFIGURACAO", "Configuracao"));
  EXPECT_TRUE(SameText("", ""));
  EXPECT_FALSE(SameText("abc", "abcd"));
  EXPECT_FALSE(SameText(cp1252("AÇÃO"), cp1252("ação"))); // accented letters keep their case
  EXPECT_FALSE(SameText("a@", "A`")); // neighbours of the letter ranges are not letters
}

} // namespace
} // namespace fv
