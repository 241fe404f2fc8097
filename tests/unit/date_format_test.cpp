#include "app/Clock.h"
#include "platform/text/Cp1252.h"
#include "platform/text/Format.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace fv {
namespace {

// Tuesday, 5 March 2024, 07:08:09.045.
const DateTime kTuesday{2024, 3, 5, 7, 8, 9, 45};

TEST(FormatDateTime, PatternsAndTokens) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"dd/mm/yyyy", "05/03/2024"},
      {"d/m/yy", "5/3/24"},
      {"yyyy-mm-dd", "2024-03-05"},
      {"yyyymmdd", "20240305"},
      {"dd/mm/yyyy hh:nn:ss", "05/03/2024 07:08:09"},
      {"yyyy-mm-dd HH:MM:SS", "2024-03-05 07:08:09"}, // MM after HH: minutes
      {"hh:mm", "07:08"},
      {"h:n:s", "7:8:9"},
      {"hh dd mm", "07 05 03"}, // a day token in between: month again
      {"z zz zzz", "45 45 045"},
      {"'dd' \"hh\" dd", "dd hh 05"},
      {"dd.mm-yyyy_", "05.03-2024_"},
      {"ddd dddd", cp1252("ter terça-feira")},
      {"mmm mmmm", cp1252("mar março")},
      {"ddddd", "05/03/2024"},
      {"c", "05/03/2024 07:08:09"},
      {"t|tt", "07:08|07:08:09"},
  };
  for (const auto& [pattern, expected] : cases)
    EXPECT_EQ(FormatDateTime(pattern, kTuesday), expected) << pattern;

  FormatSettings dashed;
  dashed.dateSeparator = '-';
  dashed.timeSeparator = '.';
  EXPECT_EQ(FormatDateTime("dd/mm/yyyy hh:nn", kTuesday, dashed), "05-03-2024 07.08");
}

TEST(FormatDateTime, FixedTextForms) {
  EXPECT_EQ(DateToStr(kTuesday), "05/03/2024");
  EXPECT_EQ(TimeToStr(kTuesday), "07:08:09");
  EXPECT_EQ(DateTimeToStr(kTuesday), "05/03/2024 07:08:09");
  EXPECT_EQ(DateTimeToStr(DateTime{1999, 12, 31}), "31/12/1999"); // midnight: date alone
  EXPECT_EQ(DateTimeToStr(DateTime{1999, 12, 31, 0, 0, 0, 1}), "31/12/1999 00:00:00");
  EXPECT_EQ(TimeToStr(DateTime{2000, 1, 1, 23, 59, 59}), "23:59:59");
}

TEST(DayCount, StepsAcrossMonthYearAndLeapDayBoundaries) {
  const std::vector<std::pair<DateTime, DateTime>> nextDay = {
      {{2024, 2, 28}, {2024, 2, 29}}, {{2024, 2, 29}, {2024, 3, 1}},  {{2023, 2, 28}, {2023, 3, 1}},
      {{1900, 2, 28}, {1900, 3, 1}},  {{2000, 2, 28}, {2000, 2, 29}}, {{2100, 2, 28}, {2100, 3, 1}},
      {{2023, 12, 31}, {2024, 1, 1}}, {{2024, 4, 30}, {2024, 5, 1}},  {{2024, 1, 31}, {2024, 2, 1}},
      {{1, 1, 1}, {1, 1, 2}},
  };
  for (const auto& [day, next] : nextDay) {
    EXPECT_EQ(AddDays(day, 1), next) << DateToStr(day);
    EXPECT_EQ(AddDays(next, -1), day) << DateToStr(next);
  }
  EXPECT_EQ(DateToDays(1, 1, 1), 0);
  EXPECT_EQ(DateToDays(1970, 1, 1), 719162);
  EXPECT_EQ(DateToDays(2024, 1, 1) - DateToDays(2023, 1, 1), 365);
  EXPECT_EQ(DateToDays(2025, 1, 1) - DateToDays(2024, 1, 1), 366);
  EXPECT_EQ(DateToDays(2100, 1, 1) - DateToDays(2000, 1, 1), 36525);
  EXPECT_EQ(AddDays(DateTime{2024, 3, 5, 7, 8, 9, 45}, -15), (DateTime{2024, 2, 19, 7, 8, 9, 45}));
}

TEST(DayCount, EveryDayOfTwoCenturiesFollowsTheCalendar) {
  // Day by day, the count and the calendar date must agree in both directions.
  DateTime d{1899, 12, 30};
  for (int64_t n = DateToDays(1899, 12, 30); n <= DateToDays(2101, 1, 1); ++n) {
    ASSERT_EQ(DaysToDate(n), d) << n;
    ASSERT_EQ(DateToDays(d.year, d.month, d.day), n);
    const bool leap = d.year % 4 == 0 && (d.year % 100 != 0 || d.year % 400 == 0);
    const int monthLength[] = {31, leap ? 29 : 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (++d.day > monthLength[d.month - 1]) {
      d.day = 1;
      if (++d.month > 12) {
        d.month = 1;
        ++d.year;
      }
    }
  }
}

TEST(Clock, FixedValueUntilReleased) {
  Clock clock;
  clock.fixed = kTuesday;
  EXPECT_EQ(clock.now(), kTuesday);
  clock.fixed.reset();
  const DateTime now = clock.now();
  EXPECT_NE(now, kTuesday);
  EXPECT_GE(now.year, 2024);
  EXPECT_EQ(DaysToDate(DateToDays(now.year, now.month, now.day)),
            (DateTime{now.year, now.month, now.day}));
  EXPECT_LT(now.hour, 24);
  EXPECT_LT(now.millisecond, 1000);
}

} // namespace
} // namespace fv
