#include "platform/pos/CodePage.h"

#include <cerrno>
#include <iconv.h>
#include <stdexcept>

namespace fv::pos {

namespace {

const char* iconvName(PaginaDeCodigo page) {
  switch (page) {
  case PaginaDeCodigo::pc437:
    return "CP437";
  case PaginaDeCodigo::pc850:
    return "CP850";
  case PaginaDeCodigo::pc852:
    return "CP852";
  case PaginaDeCodigo::pc860:
    return "CP860";
  case PaginaDeCodigo::pcUTF8:
    return "UTF-8";
  case PaginaDeCodigo::pc1252:
    return "CP1252";
  case PaginaDeCodigo::pcNone:
    break;
  }
  return nullptr;
}

// Base letters of Windows-1252 C0..FF, in order; '?' where there is no letter (x, /).
constexpr char kLatinBase[] = "AAAAAAACEEEEIIII"  // C0-CF
                              "DNOOOOO?OUUUUYTs"  // D0-DF
                              "aaaaaaaceeeeiiii"  // E0-EF
                              "dnooooo?ouuuuyty"; // F0-FF

} // namespace

std::string stripAccent(unsigned char b) {
  if (b < 0x80) return std::string(1, static_cast<char>(b));
  if (b >= 0xC0) return std::string(1, kLatinBase[b - 0xC0]);
  switch (b) {
  case 0x8A:
    return "S";
  case 0x8E:
    return "Z";
  case 0x9A:
    return "s";
  case 0x9E:
    return "z";
  case 0x9F:
    return "Y";
  case 0xA0:
    return " ";
  case 0xAA:
    return "a";
  case 0xBA:
    return "o";
  default:
    return "?";
  }
}

CodePageConverter::CodePageConverter(PaginaDeCodigo page) {
  for (int b = 0; b < 0x80; ++b)
    table_[b] = std::string(1, static_cast<char>(b));
  const char* name = iconvName(page);
  iconv_t cd = name ? iconv_open(name, "CP1252") : reinterpret_cast<iconv_t>(-1);
  if (name && cd == reinterpret_cast<iconv_t>(-1))
    throw std::runtime_error(std::string("iconv: no conversion to ") + name);
  for (int b = 0x80; b < 0x100; ++b) {
    table_[b] = stripAccent(static_cast<unsigned char>(b));
    if (!name) continue;
    char in[1] = {static_cast<char>(b)};
    char out[8];
    char* inp = in;
    char* outp = out;
    size_t inLeft = 1, outLeft = sizeof out;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    if (iconv(cd, &inp, &inLeft, &outp, &outLeft) != static_cast<size_t>(-1) && inLeft == 0)
      table_[b].assign(out, outp);
  }
  if (name) iconv_close(cd);
}

std::string CodePageConverter::convert(std::string_view text) const {
  std::string out;
  out.reserve(text.size());
  for (unsigned char c : text)
    out += table_[c];
  return out;
}

} // namespace fv::pos
