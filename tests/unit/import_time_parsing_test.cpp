// StrToTime as the workstation reads a time of day.
#include "platform/text/Errors.h"
#include "platform/text/TimeParsing.h"

#include <gtest/gtest.h>

namespace fv {
namespace {

TEST(StrToTime, ReadsTimesOfDay) {
  struct Case {
    const char* text;
    int h, m, s;
  };
  const std::vector<Case> cases = {
      {"14:32:10", 14, 32, 10}, {" 14:32:1", 14, 32, 1},    {"9", 9, 0, 0},
      {"9:5", 9, 5, 0},         {"09 : 05 : 07 ", 9, 5, 7}, {"2:30 PM", 14, 30, 0},
      {"12:00 am", 0, 0, 0},    {"PM 1:00", 13, 0, 0},      {"23:59:59,999", 23, 59, 59},
  };
  for (const auto& c : cases) {
    DateTime t = StrToTime(c.text);
    EXPECT_EQ(t.hour, c.h) << c.text;
    EXPECT_EQ(t.minute, c.m) << c.text;
    EXPECT_EQ(t.second, c.s) << c.text;
  }
}

TEST(StrToTime, RefusesWhatIsNotATime) {
  for (const char* bad :
       {"", " ", "24:00", "12:60", "12:00:60", "13:00 PM", "0 AM", "12:", "12:30x", "12.30", "-1"})
    EXPECT_THROW(StrToTime(bad), ConversionError) << bad;
  EXPECT_FALSE(TryStrToTime("ab"));
}

} // namespace
} // namespace fv
