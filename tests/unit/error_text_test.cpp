// Error texts quote values short and with their control bytes escaped, whatever the
// value: a 100 KB field or an escape sequence from an order file never reaches a terminal
// or a log whole and raw.
#include "platform/db/Connection.h"
#include "platform/text/ErrorText.h"
#include "platform/text/Errors.h"
#include "platform/text/Format.h"
#include "platform/text/TimeParsing.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace fv {
namespace {

TEST(ErrorText, ExcerptCutsAtSixtyAndEscapesControlBytes) {
  const std::string sixty(60, 'a');
  struct Case {
    std::string value, expected;
  };
  const std::vector<Case> cases = {
      {"", ""},
      {"12,5x", "12,5x"},
      {sixty, sixty},
      {sixty + "b", sixty + "\x85"},
      {"\x1b[2J\x1b]0;pwned\x07", "\\x1b[2J\\x1b]0;pwned\\x07"},
      {std::string("a\0b\r\n\t\x7f", 7), "a\\x00b\\x0d\\x0a\\x09\\x7f"},
      // Bytes Windows-1252 leaves undefined become C1 controls in UTF-8; letters stay.
      {"\x9d\x81\xc7\xe3\x85", "\\x9d\\x81\xc7\xe3\x85"},
      // The cut counts the value's characters, not the escapes written for them.
      {std::string(59, 'a') + "\x1b" + "zz", std::string(59, 'a') + "\\x1b\x85"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(excerpt(c.value), c.expected) << c.value;
  EXPECT_EQ(escapeControls(sixty + "\x1b" + sixty), sixty + "\\x1b" + sixty);
}

// Each conversion that quotes its input, given a 100 KB value with an escape sequence.
TEST(ErrorText, ConversionErrorsQuoteAHugeHostileValueShortAndEscaped) {
  const std::string hostile = "\x1b[2J\x1b]0;title\x07" + std::string(100 * 1024, '9') + "x";
  const std::vector<std::pair<const char*, std::function<void()>>> conversions = {
      {"StrToFloat", [&] { StrToFloat(hostile); }},
      {"StrToInt", [&] { StrToInt(hostile); }},
      {"StrToTime", [&] { StrToTime(hostile); }},
      {"sqlNumber", [&] { db::sqlNumber(hostile); }},
      {"sqlInteger", [&] { db::sqlInteger(hostile); }},
  };
  for (const auto& [name, convert] : conversions) {
    try {
      convert();
      ADD_FAILURE() << name << " took the value";
    } catch (const ConversionError& e) {
      const std::string text = e.what();
      EXPECT_EQ(text.rfind("'\\x1b[2J\\x1b]0;title\\x07999", 0), 0u) << name << ": " << text;
      EXPECT_NE(text.find("9\x85' n\xE3o \xE9 um"), std::string::npos) << name << ": " << text;
      EXPECT_LT(text.size(), 140u) << name;
      EXPECT_EQ(text.find('\x1b'), std::string::npos) << name;
    }
  }
}

} // namespace
} // namespace fv
