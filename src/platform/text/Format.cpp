// Number texts: FormatFloat, FloatToStr, StrToFloat and the integer conversions.
#include "platform/text/Format.h"

#include "platform/text/Cp1252.h"
#include "platform/text/ErrorText.h"
#include "platform/text/Errors.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <system_error>

namespace fv {

namespace {

// A finite value as 0.D x 10^E, D holding up to 15 significant digits. Both the
// formatting and the rounding work on this decimal text, never on the binary value, so
// 2.675 rounds to 2.68 as it does on the workstation.
struct Decimal {
  bool negative = false;
  std::string digits; // empty for zero
  int exponent = 0;
};

Decimal decimalExpansion(double value) {
  Decimal d;
  d.negative = std::signbit(value);
  if (value == 0) return d;
  // to_chars ignores the C locale, which a GUI toolkit may have switched to ','.
  char buf[64];
  auto res =
      std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific, 14);
  std::string_view text(buf, res.ptr - buf); // "d.dddddddddddddde+XX"
  size_t e = text.find('e');
  d.digits = std::string(1, text[0]) + std::string(text.substr(2, e - 2));
  int exp10 = 0;
  std::from_chars(text.data() + e + (text[e + 1] == '+' ? 2 : 1), text.data() + text.size(), exp10);
  d.exponent = exp10 + 1;
  return d;
}

// Rounds half away from zero so that `decimals` digits remain after the point.
void roundAt(Decimal& d, int decimals) {
  int keep = d.exponent + decimals;
  if (keep >= static_cast<int>(d.digits.size())) return;
  bool up = keep >= 0 && d.digits[keep] >= '5';
  d.digits.resize(keep > 0 ? keep : 0);
  if (!up) return;
  int i = static_cast<int>(d.digits.size()) - 1;
  for (; i >= 0 && d.digits[i] == '9'; --i)
    d.digits[i] = '0';
  if (i >= 0) {
    ++d.digits[i];
  } else {
    d.digits.insert(d.digits.begin(), '1');
    ++d.exponent;
  }
}

// Digit at position p counted from the first significant one (the integer part is
// positions 0..exponent-1).
char digitAt(const Decimal& d, int p) {
  return p >= 0 && p < static_cast<int>(d.digits.size()) ? d.digits[p] : '0';
}

bool isZero(const Decimal& d) {
  return d.digits.find_first_not_of('0') == std::string::npos;
}

std::string specialValue(double value) {
  if (std::isnan(value)) return "NAN";
  return value > 0 ? "INF" : "-INF";
}

struct Mask {
  std::string prefix, suffix;
  int minIntegerDigits = 0;
  bool thousands = false;
  int minDecimals = 0;
  int maxDecimals = 0;
};

Mask parseMask(std::string_view mask) {
  Mask m;
  size_t first = mask.find_first_of("#0,.");
  if (first == std::string_view::npos) {
    m.prefix = mask;
    return m;
  }
  size_t last = mask.find_last_of("#0,.");
  m.prefix = mask.substr(0, first);
  m.suffix = mask.substr(last + 1);
  bool inDecimals = false, seenZero = false;
  for (size_t i = first; i <= last; ++i) {
    char c = mask[i];
    if (c == '.' && !inDecimals) {
      inDecimals = true;
    } else if (inDecimals) {
      if (c == '0' || c == '#') ++m.maxDecimals;
      if (c == '0') m.minDecimals = m.maxDecimals;
    } else if (c == ',') {
      m.thousands = true;
    } else if (c == '0' || c == '#') {
      seenZero = seenZero || c == '0';
      if (seenZero) ++m.minIntegerDigits;
    }
  }
  return m;
}

[[noreturn]] void notFloat(std::string_view text) {
  throw ConversionError(quoted(text) + cp1252(" não é um valor de ponto flutuante válido"));
}

[[noreturn]] void notInteger(std::string_view text) {
  throw ConversionError(quoted(text) + cp1252(" não é um valor inteiro válido"));
}

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

int hexValue(char c) {
  if (isDigit(c)) return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Leading blanks, a sign, then decimal digits or "$" and hex digits, up to the end.
// Hex is read as an unsigned word of the given width, as the Windows runtime does.
std::optional<int64_t> parseInteger(std::string_view text, int bits) {
  size_t i = 0, n = text.size();
  while (i < n && text[i] == ' ')
    ++i;
  bool negative = false;
  if (i < n && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  int base = 10;
  if (i < n && text[i] == '$') {
    base = 16;
    ++i;
  }
  if (i == n) return std::nullopt;
  const uint64_t signedMax = (uint64_t{1} << (bits - 1)) - 1;
  const uint64_t limit = base == 16 ? (bits == 64 ? UINT64_MAX : (uint64_t{1} << bits) - 1)
                                    : signedMax + (negative ? 1 : 0);
  uint64_t magnitude = 0;
  for (; i < n; ++i) {
    int digit = base == 16 ? hexValue(text[i]) : (isDigit(text[i]) ? text[i] - '0' : -1);
    if (digit < 0 || magnitude > (limit - digit) / base) return std::nullopt;
    magnitude = magnitude * base + digit;
  }
  if (base == 16 && bits == 32)
    magnitude = static_cast<uint64_t>(static_cast<int64_t>(static_cast<int32_t>(magnitude)));
  int64_t value = static_cast<int64_t>(negative ? 0 - magnitude : magnitude);
  return bits == 32 ? static_cast<int32_t>(value) : value;
}

} // namespace

const FormatSettings& brazilianFormat() {
  static const FormatSettings settings;
  return settings;
}

std::string FloatToStr(double value, const FormatSettings& fs) {
  if (!std::isfinite(value)) return specialValue(value);
  Decimal d = decimalExpansion(value);
  if (isZero(d)) return "0";
  d.digits.erase(d.digits.find_last_not_of('0') + 1);
  const int len = static_cast<int>(d.digits.size());
  std::string out = d.negative ? "-" : "";
  if (d.exponent > 15 || d.exponent < -3) {
    out += d.digits[0];
    if (len > 1) out += fs.decimalSeparator + d.digits.substr(1);
    out += 'E' + std::to_string(d.exponent - 1);
  } else if (d.exponent <= 0) {
    out += std::string("0") + fs.decimalSeparator + std::string(-d.exponent, '0') + d.digits;
  } else {
    for (int p = 0; p < d.exponent; ++p)
      out += digitAt(d, p);
    if (len > d.exponent) out += fs.decimalSeparator + d.digits.substr(d.exponent);
  }
  return out;
}

std::string FormatFloat(std::string_view mask, double value, const FormatSettings& fs) {
  if (mask.empty() || !std::isfinite(value)) return FloatToStr(value, fs);
  Decimal d = decimalExpansion(value);
  // Beyond 18 integer digits the format falls back to the general one.
  if (d.exponent > 18) return FloatToStr(value, fs);
  const Mask m = parseMask(mask);
  roundAt(d, m.maxDecimals);

  std::string integer;
  for (int p = 0; p < d.exponent; ++p)
    integer += digitAt(d, p);
  if (static_cast<int>(integer.size()) < m.minIntegerDigits)
    integer.insert(0, m.minIntegerDigits - integer.size(), '0');
  if (m.thousands)
    for (int i = static_cast<int>(integer.size()) - 3; i > 0; i -= 3)
      integer.insert(integer.begin() + i, fs.thousandSeparator);

  std::string decimals;
  for (int k = 0; k < m.maxDecimals; ++k)
    decimals += digitAt(d, d.exponent + k);
  while (static_cast<int>(decimals.size()) > m.minDecimals && decimals.back() == '0')
    decimals.pop_back();

  std::string out = m.prefix;
  if (d.negative && !isZero(d)) out += '-';
  out += integer;
  if (!decimals.empty()) out += fs.decimalSeparator + decimals;
  return out + m.suffix;
}

namespace {

// A number text as StrToFloat takes it, rebuilt in the form from_chars reads ('.' as the
// decimal point), with the decimal magnitude of its value to tell an overflow from an
// underflow. Throws ConversionError for a text StrToFloat refuses.
struct FloatText {
  std::string plain;
  long long magnitude = 0;
};

FloatText scanFloat(std::string_view text, const FormatSettings& fs) {
  size_t i = 0, n = text.size();
  while (i < n && text[i] == ' ')
    ++i;
  while (n > i && text[n - 1] == ' ')
    --n;
  FloatText f;
  std::string& plain = f.plain;
  if (i < n && (text[i] == '+' || text[i] == '-')) plain += text[i++] == '-' ? "-" : "";
  bool anyDigit = false, seenSeparator = false;
  for (; i < n; ++i) {
    if (isDigit(text[i])) {
      anyDigit = true;
      plain += text[i];
    } else if (text[i] == fs.decimalSeparator && !seenSeparator) {
      seenSeparator = true;
      plain += '.';
    } else {
      break;
    }
  }
  if (!anyDigit) notFloat(text);
  // Magnitude of the mantissa, to tell an overflow from an underflow below.
  size_t firstSignificant = plain.find_first_of("123456789");
  size_t point = plain.find('.');
  if (point == std::string::npos) point = plain.size();
  f.magnitude = firstSignificant == std::string::npos ? 0
                : firstSignificant < point ? static_cast<long long>(point - firstSignificant)
                                           : -static_cast<long long>(firstSignificant - point - 1);
  if (i < n && (text[i] == 'E' || text[i] == 'e')) {
    plain += 'e';
    ++i;
    bool expNegative = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) {
      expNegative = text[i] == '-';
      plain += text[i++];
    }
    size_t expStart = i;
    long long exp10 = 0;
    for (; i < n && isDigit(text[i]); ++i) {
      plain += text[i];
      if (exp10 < 100000) exp10 = exp10 * 10 + (text[i] - '0');
    }
    if (i == expStart) notFloat(text);
    f.magnitude += expNegative ? -exp10 : exp10;
  }
  if (i != n) notFloat(text);

  return f;
}

// The value of a text StrToFloat takes, in double or extended precision: too large for a
// double fails in both, too small for the type reads as zero.
template <class T> T readFloat(std::string_view text, const FormatSettings& fs) {
  const FloatText f = scanFloat(text, fs);
  T value = 0;
  const char* end = f.plain.data() + f.plain.size();
  auto res = std::from_chars(f.plain.data(), end, value);
  if (res.ec == std::errc::result_out_of_range) {
    if (f.magnitude > 0) notFloat(text);
    return f.plain[0] == '-' ? -T(0) : T(0);
  }
  if (res.ec != std::errc() || res.ptr != end || !std::isfinite(static_cast<double>(value)))
    notFloat(text);
  return value;
}

} // namespace

double StrToFloat(std::string_view text, const FormatSettings& fs) {
  return readFloat<double>(text, fs);
}

long double StrToFloatExtended(std::string_view text, const FormatSettings& fs) {
  return readFloat<long double>(text, fs);
}

int32_t StrToInt(std::string_view text) {
  auto value = parseInteger(text, 32);
  if (!value) notInteger(text);
  return static_cast<int32_t>(*value);
}

int64_t StrToInt64(std::string_view text) {
  auto value = parseInteger(text, 64);
  if (!value) notInteger(text);
  return *value;
}

std::string IntToStr(int64_t value) {
  return std::to_string(value);
}

} // namespace fv
