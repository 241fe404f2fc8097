#pragma once
// Windows-1252 <-> UTF-8. Core strings hold Windows-1252 bytes; source literals are
// UTF-8, so every non-ASCII literal that reaches a file, the database or a printer
// goes through cp1252().
#include <string>
#include <string_view>

namespace fv {

// UTF-8 to Windows-1252. Characters that have no Windows-1252 byte become '?'; bytes
// that are not valid UTF-8 are taken as Windows-1252 already.
std::string cp1252(std::string_view utf8);
// Windows-1252 to UTF-8. The five bytes Windows-1252 leaves undefined (81, 8D, 8F,
// 90, 9D) map to the C1 control characters of the same number.
std::string toUtf8(std::string_view cp1252Text);
// The Unicode code point of one Windows-1252 byte.
char32_t cp1252ToUnicode(unsigned char byte);

} // namespace fv
