#include "platform/text/PlainLetters.h"

namespace fv {

namespace {

// Base letters of Windows-1252 C0..FF, in order; '?' where there is no letter (x, /).
constexpr char kLatinBase[] = "AAAAAAACEEEEIIII"  // C0-CF
                              "DNOOOOO?OUUUUYTs"  // D0-DF
                              "aaaaaaaceeeeiiii"  // E0-EF
                              "dnooooo?ouuuuyty"; // F0-FF

} // namespace

char plainLetter(unsigned char b) {
  if (b < 0x80) return static_cast<char>(b);
  if (b >= 0xC0) return kLatinBase[b - 0xC0];
  switch (b) {
  case 0x8A:
    return 'S';
  case 0x8E:
    return 'Z';
  case 0x9A:
    return 's';
  case 0x9E:
    return 'z';
  case 0x9F:
    return 'Y';
  case 0xA0:
    return ' ';
  case 0xAA: // ª
    return 'a';
  case 0xBA: // º
  case 0xB0: // the degree sign
    return 'o';
  case 0x82:
    return ',';
  case 0x84:
  case 0x93:
  case 0x94:
    return '"';
  case 0x91:
  case 0x92:
  case 0xB4:
    return '\'';
  case 0x96:
  case 0x97:
  case 0xAD:
    return '-';
  default:
    return '?';
  }
}

std::string PlainLetters(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    c = plainLetter(static_cast<unsigned char>(c));
  return out;
}

} // namespace fv
