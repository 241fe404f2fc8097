// Date and time texts: FormatDateTime and the proleptic Gregorian day count.
#include "platform/text/Format.h"

#include <array>
#include <cstdio>

namespace fv {

namespace {

// Brazilian Windows names, Windows-1252 bytes (octal escapes: \341 is "á", \347 "ç").
constexpr std::array<const char*, 7> kShortDays = {"dom", "seg", "ter",   "qua",
                                                   "qui", "sex", "s\341b"};
constexpr std::array<const char*, 7> kLongDays = {"domingo",      "segunda-feira", "ter\347a-feira",
                                                  "quarta-feira", "quinta-feira",  "sexta-feira",
                                                  "s\341bado"};
constexpr std::array<const char*, 12> kShortMonths = {"jan", "fev", "mar", "abr", "mai", "jun",
                                                      "jul", "ago", "set", "out", "nov", "dez"};
constexpr std::array<const char*, 12> kLongMonths = {
    "janeiro", "fevereiro", "mar\347o", "abril",   "maio",     "junho",
    "julho",   "agosto",    "setembro", "outubro", "novembro", "dezembro"};

constexpr std::string_view kShortDateFormat = "dd/mm/yyyy";
constexpr std::string_view kLongDateFormat = "dddd, d' de 'mmmm' de 'yyyy";
constexpr std::string_view kShortTimeFormat = "hh:mm";
constexpr std::string_view kLongTimeFormat = "hh:mm:ss";

// Days from 1970-01-01 (H. Hinnant's civil calendar algorithms).
int64_t daysFromCivil(int64_t y, int m, int d) {
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

constexpr int64_t kDaysFrom0001To1970 = 719162;

std::string number(int value, int minDigits) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%0*d", minDigits, value);
  return buf;
}

bool isMidnight(const DateTime& dt) {
  return dt.hour == 0 && dt.minute == 0 && dt.second == 0 && dt.millisecond == 0;
}

int dayOfWeek(const DateTime& dt) { // 0 = Sunday; 0001-01-01 was a Monday
  return static_cast<int>((DateToDays(dt.year, dt.month, dt.day) + 1) % 7);
}

char upper(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c;
}

void format(std::string& out, std::string_view p, const DateTime& dt, const FormatSettings& fs) {
  char lastToken = ' ';
  size_t i = 0;
  while (i < p.size()) {
    const char starter = p[i];
    size_t count = 1;
    while (i + count < p.size() && p[i + count] == starter)
      ++count;
    char token = upper(starter);
    if (token >= 'A' && token <= 'Z') {
      // "mm" after an hour token means minutes; any other letter breaks the link.
      if (token == 'M' && lastToken == 'H') token = 'N';
      lastToken = token;
    }
    const int clamped2 = static_cast<int>(count > 2 ? 2 : count);
    switch (token) {
    case 'Y':
      out += count <= 2 ? number(((dt.year % 100) + 100) % 100, 2) : number(dt.year, 4);
      break;
    case 'M':
      if (count <= 2)
        out += number(dt.month, static_cast<int>(count));
      else if (dt.month >= 1 && dt.month <= 12)
        out += (count == 3 ? kShortMonths : kLongMonths)[dt.month - 1];
      break;
    case 'D':
      if (count <= 2)
        out += number(dt.day, static_cast<int>(count));
      else if (count <= 4)
        out += (count == 3 ? kShortDays : kLongDays)[dayOfWeek(dt)];
      else
        format(out, count == 5 ? kShortDateFormat : kLongDateFormat, dt, fs);
      break;
    case 'H':
      out += number(dt.hour, clamped2);
      break;
    case 'N':
      out += number(dt.minute, clamped2);
      break;
    case 'S':
      out += number(dt.second, clamped2);
      break;
    case 'Z':
      out += number(dt.millisecond, static_cast<int>(count > 3 ? 3 : count));
      break;
    case 'T':
      format(out, count == 1 ? kShortTimeFormat : kLongTimeFormat, dt, fs);
      break;
    case 'C':
      // Letters repeat as separate tokens, as in "cc".
      count = 1;
      format(out, kShortDateFormat, dt, fs);
      if (!isMidnight(dt)) {
        out += ' ';
        format(out, kLongTimeFormat, dt, fs);
      }
      break;
    case '/':
      out.append(count, fs.dateSeparator);
      break;
    case ':':
      out.append(count, fs.timeSeparator);
      break;
    case '\'':
    case '"': {
      size_t close = p.find(starter, i + 1);
      if (close == std::string_view::npos) close = p.size();
      out += p.substr(i + 1, close - i - 1);
      count = close < p.size() ? close - i + 1 : close - i;
      break;
    }
    default:
      out.append(count, starter);
    }
    i += count;
  }
}

} // namespace

std::string FormatDateTime(std::string_view pattern, const DateTime& dt, const FormatSettings& fs) {
  std::string out;
  format(out, pattern, dt, fs);
  return out;
}

std::string DateToStr(const DateTime& dt, const FormatSettings& fs) {
  return FormatDateTime(kShortDateFormat, dt, fs);
}

std::string TimeToStr(const DateTime& dt, const FormatSettings& fs) {
  return FormatDateTime(kLongTimeFormat, dt, fs);
}

std::string DateTimeToStr(const DateTime& dt, const FormatSettings& fs) {
  return FormatDateTime("c", dt, fs);
}

int64_t DateToDays(int year, int month, int day) {
  return daysFromCivil(year, month, day) + kDaysFrom0001To1970;
}

DateTime DaysToDate(int64_t days) {
  const int64_t z = days - kDaysFrom0001To1970 + 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t doe = z - era * 146097;
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  DateTime dt;
  dt.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  dt.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  dt.year = static_cast<int>(yoe + era * 400 + (dt.month <= 2));
  return dt;
}

DateTime AddDays(const DateTime& dt, int64_t days) {
  DateTime moved = DaysToDate(DateToDays(dt.year, dt.month, dt.day) + days);
  moved.hour = dt.hour;
  moved.minute = dt.minute;
  moved.second = dt.second;
  moved.millisecond = dt.millisecond;
  return moved;
}

} // namespace fv
