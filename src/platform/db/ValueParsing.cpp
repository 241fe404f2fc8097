#include "platform/db/ValueParsing.h"

#include <cstdlib>
#include <string>

namespace fv::db {

namespace {

int digitsAt(std::string_view s, size_t pos, size_t count) {
  int v = 0;
  for (size_t i = pos; i < pos + count && i < s.size(); ++i) {
    if (s[i] < '0' || s[i] > '9') return -1;
    v = v * 10 + (s[i] - '0');
  }
  return pos + count <= s.size() ? v : -1;
}

} // namespace

double parseServerNumber(std::string_view text) {
  std::string copy(text);
  return std::strtod(copy.c_str(), nullptr);
}

std::optional<DateTime> parseServerDateTime(std::string_view s) {
  DateTime d;
  d.year = digitsAt(s, 0, 4);
  d.month = digitsAt(s, 5, 2);
  d.day = digitsAt(s, 8, 2);
  if (d.year < 0 || d.month < 0 || d.day < 0) return std::nullopt;
  if (d.year == 0 && d.month == 0 && d.day == 0) return std::nullopt;
  if (s.size() >= 19) {
    d.hour = digitsAt(s, 11, 2);
    d.minute = digitsAt(s, 14, 2);
    d.second = digitsAt(s, 17, 2);
    if (d.hour < 0 || d.minute < 0 || d.second < 0) return std::nullopt;
    if (s.size() >= 23 && s[19] == '.') d.millisecond = digitsAt(s, 20, 3);
  }
  return d;
}

std::string formatServerTime(std::string_view text) {
  size_t dot = text.find('.');
  std::string t(text.substr(0, dot));
  // The server writes "8:05:00" for short hours in some cases; keep two-digit hours.
  if (t.size() == 7 && t[1] == ':') t.insert(t.begin(), '0');
  return t;
}

} // namespace fv::db
