#include "platform/pos/CodePage.h"

#include "platform/text/PlainLetters.h"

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

} // namespace

CodePageConverter::CodePageConverter(PaginaDeCodigo page) {
  for (int b = 0; b < 0x80; ++b)
    table_[b] = std::string(1, static_cast<char>(b));
  const char* name = iconvName(page);
  iconv_t cd = name ? iconv_open(name, "CP1252") : reinterpret_cast<iconv_t>(-1);
  if (name && cd == reinterpret_cast<iconv_t>(-1))
    throw std::runtime_error(std::string("iconv: no conversion to ") + name);
  for (int b = 0x80; b < 0x100; ++b) {
    table_[b] = std::string(1, plainLetter(static_cast<unsigned char>(b)));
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
