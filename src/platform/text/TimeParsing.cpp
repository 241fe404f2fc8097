#include "platform/text/TimeParsing.h"

#include "platform/text/Cp1252.h"
#include "platform/text/ErrorText.h"
#include "platform/text/Errors.h"

#include <string>

namespace fv {

namespace {

class Scanner {
public:
  explicit Scanner(std::string_view text) : text_(text) {}

  void blanks() {
    while (pos_ < text_.size() && text_[pos_] == ' ')
      ++pos_;
  }
  bool atEnd() const { return pos_ >= text_.size(); }

  // Digits after optional blanks; stops once the value reaches four digits' worth.
  bool number(int& value) {
    blanks();
    size_t start = pos_;
    int n = 0;
    while (pos_ < text_.size() && text_[pos_] >= '0' && text_[pos_] <= '9' && n < 1000)
      n = n * 10 + (text_[pos_++] - '0');
    if (pos_ == start) return false;
    value = n;
    return true;
  }

  bool character(char c) {
    blanks();
    if (pos_ < text_.size() && text_[pos_] == c) {
      ++pos_;
      return true;
    }
    return false;
  }

  // "AM" or "PM" in any case, after optional blanks.
  bool marker(std::string_view word) {
    blanks();
    if (text_.size() - pos_ < word.size()) return false;
    for (size_t i = 0; i < word.size(); ++i) {
      char c = text_[pos_ + i];
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
      if (c != word[i]) return false;
    }
    pos_ += word.size();
    return true;
  }

private:
  std::string_view text_;
  size_t pos_ = 0;
};

int scanMarker(Scanner& s) {
  if (s.marker("AM")) return 0;
  if (s.marker("PM")) return 12;
  return -1;
}

} // namespace

std::optional<DateTime> TryStrToTime(std::string_view text, const FormatSettings& fs) {
  Scanner s(text);
  int base = scanMarker(s);
  int hour = 0, minute = 0, second = 0, ms = 0;
  if (!s.number(hour)) return std::nullopt;
  if (s.character(fs.timeSeparator)) {
    if (!s.number(minute)) return std::nullopt;
    if (s.character(fs.timeSeparator)) {
      if (!s.number(second)) return std::nullopt;
      if (s.character(fs.decimalSeparator) && !s.number(ms)) return std::nullopt;
    }
  }
  if (base < 0) base = scanMarker(s);
  if (base >= 0) {
    if (hour == 0 || hour > 12) return std::nullopt;
    hour = (hour == 12 ? 0 : hour) + base;
  }
  s.blanks();
  if (!s.atEnd() || hour > 23 || minute > 59 || second > 59 || ms > 999) return std::nullopt;
  DateTime t;
  t.hour = hour;
  t.minute = minute;
  t.second = second;
  t.millisecond = ms;
  return t;
}

DateTime StrToTime(std::string_view text, const FormatSettings& fs) {
  if (auto t = TryStrToTime(text, fs)) return *t;
  throw ConversionError(quoted(text) + cp1252(" não é uma hora válida"));
}

} // namespace fv
