#include "review/LoginRules.h"

namespace fv::review {

namespace {

// Windows-1252 letter pairs outside the two Latin-1 blocks.
unsigned char alta(unsigned char c) {
  if (c >= 'a' && c <= 'z') return c - 32;
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 32;
  switch (c) {
  case 0x9A:
    return 0x8A; // š
  case 0x9C:
    return 0x8C; // œ
  case 0x9E:
    return 0x8E; // ž
  case 0xFF:
    return 0x9F; // ÿ
  default:
    return c;
  }
}

unsigned char baixa(unsigned char c) {
  if (c >= 'A' && c <= 'Z') return c + 32;
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 32;
  switch (c) {
  case 0x8A:
    return 0x9A;
  case 0x8C:
    return 0x9C;
  case 0x8E:
    return 0x9E;
  case 0x9F:
    return 0xFF;
  default:
    return c;
  }
}

template <typename F> std::string mapear(std::string_view texto, F f) {
  std::string s(texto);
  for (char& ch : s)
    ch = static_cast<char>(f(static_cast<unsigned char>(ch)));
  return s;
}

} // namespace

std::string upperCaseLogin(std::string_view texto) {
  return mapear(texto, alta);
}
std::string lowerCaseLogin(std::string_view texto) {
  return mapear(texto, baixa);
}

std::string typedText(const LoginField& campo, std::string_view texto) {
  std::string s = campo.maiusculas ? upperCaseLogin(texto) : lowerCaseLogin(texto);
  if (s.size() > campo.maximo) s.resize(campo.maximo);
  return s;
}

} // namespace fv::review
