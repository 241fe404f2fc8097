#pragma once
// Windows-1252 text to the bytes of the printer's code page. The conversion is the C
// library's iconv, one byte at a time into a table; a character the page lacks prints
// as its plain letter (PlainLetters.h: our own table, so the result does not depend on
// the locale as iconv's //TRANSLIT does).
#include "platform/pos/PosConfig.h"

#include <array>
#include <string>
#include <string_view>

namespace fv::pos {

class CodePageConverter {
public:
  explicit CodePageConverter(PaginaDeCodigo page);
  std::string convert(std::string_view cp1252Text) const;

private:
  std::array<std::string, 256> table_;
};

} // namespace fv::pos
