#pragma once
// Number and date texts as a Brazilian Windows workstation writes and reads them.
#include <cstdint>
#include <string>
#include <string_view>

namespace fv {

struct FormatSettings {
  char decimalSeparator = ',';
  char thousandSeparator = '.';
  char dateSeparator = '/';
  char timeSeparator = ':';
};

// The settings of a Brazilian workstation, used wherever no other is given.
const FormatSettings& brazilianFormat();

// FormatFloat with the masks the system uses: "0", "00", "000", "0000", "000000",
// "0000000000", "0.00", "0.000", "##,##0.00", "##,##0.000" (and any mask of that
// shape: optional '#', ',' for thousands, '0' digits, '.' and decimal '0's).
// Rounds half away from zero on the value's 15-digit decimal expansion; a result that
// rounds to zero carries no sign.
std::string FormatFloat(std::string_view mask, double value,
                        const FormatSettings& fs = brazilianFormat());
// General format: at most 15 significant digits, no trailing zeros, exponent form
// ("1E-5", "1,5E20") when the value is below 0.0001 or from 1E15.
std::string FloatToStr(double value, const FormatSettings& fs = brazilianFormat());
// Optional blanks and sign, digits, one decimal separator, optional exponent.
// Anything else throws ConversionError ("'x' não é um valor de ponto flutuante válido").
double StrToFloat(std::string_view text, const FormatSettings& fs = brazilianFormat());
// The same texts read in extended precision (where the platform has it): a value beyond a
// double's range fails as it does there; one too small for the extended type reads as zero.
long double StrToFloatExtended(std::string_view text, const FormatSettings& fs = brazilianFormat());
// A 32-bit integer: optional blanks and sign, then digits (or "$" hex). Anything else,
// overflow included, throws ConversionError ("'x' não é um valor inteiro válido").
int32_t StrToInt(std::string_view text);
int64_t StrToInt64(std::string_view text);
std::string IntToStr(int64_t value);

// A calendar date and time of day, as the database and the clock give it.
struct DateTime {
  int year = 0, month = 0, day = 0;
  int hour = 0, minute = 0, second = 0, millisecond = 0;
  bool operator==(const DateTime&) const = default;
};

// FormatDateTime patterns: d dd m mm yy yyyy h hh n nn s ss z zzz, "/" and ":" as the
// settings' separators, text in double or single quotes literal, other characters
// copied. "mm" right after "h"/"hh" means minutes, as in the Windows date formats.
std::string FormatDateTime(std::string_view pattern, const DateTime& dt,
                           const FormatSettings& fs = brazilianFormat());
// "dd/mm/yyyy", "hh:mm:ss" and "dd/mm/yyyy hh:mm:ss" (date alone at midnight).
std::string DateToStr(const DateTime& dt, const FormatSettings& fs = brazilianFormat());
std::string TimeToStr(const DateTime& dt, const FormatSettings& fs = brazilianFormat());
std::string DateTimeToStr(const DateTime& dt, const FormatSettings& fs = brazilianFormat());
// Days from 0001-01-01 (for adding days); and back.
int64_t DateToDays(int year, int month, int day);
DateTime DaysToDate(int64_t days);
DateTime AddDays(const DateTime& dt, int64_t days);

} // namespace fv
