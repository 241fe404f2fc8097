#include "platform/text/TextRoutines.h"

#include <array>

namespace fv {

namespace {

// One replacement byte per Windows-1252 byte; built once at compile time.
constexpr std::array<unsigned char, 256> makeAccentTable() {
  std::array<unsigned char, 256> t{};
  for (int i = 0; i < 256; ++i)
    t[i] = static_cast<unsigned char>(i);
  auto fill = [&t](int from, int to, char c) {
    for (int i = from; i <= to; ++i)
      t[i] = static_cast<unsigned char>(c);
  };
  fill(0xC0, 0xC4, 'A');
  fill(0xC7, 0xC7, 'C');
  fill(0xC8, 0xCB, 'E');
  fill(0xCC, 0xCF, 'I');
  fill(0xD1, 0xD1, 'N');
  fill(0xD2, 0xD6, 'O');
  fill(0xD9, 0xDC, 'U');
  fill(0xE0, 0xE4, 'a');
  fill(0xE7, 0xE7, 'c');
  fill(0xE8, 0xEB, 'e');
  fill(0xEC, 0xEF, 'i');
  fill(0xF1, 0xF1, 'n');
  fill(0xF2, 0xF6, 'o');
  fill(0xF9, 0xFC, 'u');
  return t;
}

constexpr std::array<unsigned char, 256> makeLimparTable() {
  auto t = makeAccentTable();
  // Field separator, SQL quote and the like would break a record or a statement.
  for (int c : {13, int{'#'}, int{'\''}, int{'|'}, 0xAA, 0xBA})
    t[c] = ' ';
  return t;
}

constexpr auto kAccentTable = makeAccentTable();
constexpr auto kLimparTable = makeLimparTable();

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}
bool isTrimmed(char c) {
  return static_cast<unsigned char>(c) <= ' ';
}

std::string replaceChar(std::string_view text, char from, char to) {
  std::string out(text);
  for (char& c : out)
    if (c == from) c = to;
  return out;
}

} // namespace

std::string LimparTexto(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    c = static_cast<char>(kLimparTable[static_cast<unsigned char>(c)]);
  return out;
}

std::string StripAccents(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    c = static_cast<char>(kAccentTable[static_cast<unsigned char>(c)]);
  return out;
}

std::string SomenteDigitos(std::string_view text) {
  std::string out;
  for (char c : text)
    if (isDigit(c)) out += c;
  // Callers read the result as a number; no digits must still read as 0.
  return out.empty() ? std::string(11, '0') : out;
}

std::string VirgulaParaPonto(std::string_view text) {
  return replaceChar(text, ',', '.');
}

std::string PontoParaVirgula(std::string_view text) {
  return replaceChar(text, '.', ',');
}

std::string RemoverSeparadores(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
    case ' ':
    case '\'':
    case '(':
    case ')':
    case '-':
    case '.':
    case '/':
      break;
    default:
      out += c;
    }
  }
  return out;
}

std::string QuebrasParaEspaco(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c == '\r' || c == '\n') c = ' ';
  return out;
}

bool ContemBits(int64_t value, int64_t mask) {
  return (value & mask) == mask;
}

std::string UpperCase(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

std::string LowerCase(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

bool SameText(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

std::string TrimLeft(std::string_view text) {
  size_t b = 0;
  while (b < text.size() && isTrimmed(text[b]))
    ++b;
  return std::string(text.substr(b));
}

std::string TrimRight(std::string_view text) {
  size_t e = text.size();
  while (e > 0 && isTrimmed(text[e - 1]))
    --e;
  return std::string(text.substr(0, e));
}

std::string Trim(std::string_view text) {
  return TrimLeft(TrimRight(text));
}

} // namespace fv
