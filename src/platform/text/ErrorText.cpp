#include "platform/text/ErrorText.h"

namespace fv {

namespace {

void appendEscaped(std::string& out, std::string_view text) {
  static const char hex[] = "0123456789abcdef";
  for (char c : text) {
    const auto b = static_cast<unsigned char>(c);
    // The five bytes Windows-1252 leaves undefined become C1 controls in UTF-8, which some
    // terminals obey as well.
    if (b < 0x20 || b == 0x7f || b == 0x81 || b == 0x8d || b == 0x8f || b == 0x90 || b == 0x9d) {
      out += "\\x";
      out += hex[b >> 4];
      out += hex[b & 15];
    } else {
      out += c;
    }
  }
}

} // namespace

std::string excerpt(std::string_view value) {
  std::string out;
  appendEscaped(out, value.substr(0, kQuotedMax));
  if (value.size() > kQuotedMax) out += '\x85'; // "…" in Windows-1252
  return out;
}

std::string quoted(std::string_view value) {
  return "'" + excerpt(value) + "'";
}

std::string escapeControls(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  appendEscaped(out, text);
  return out;
}

} // namespace fv
