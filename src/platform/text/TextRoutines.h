#pragma once
// The shared text routines. Every text is Windows-1252 bytes and every routine works
// byte by byte; the argument is never changed.
#include <cstdint>
#include <string>
#include <string_view>

namespace fv {

// CR, '#', apostrophe, '|', ª and º become blanks; accented Latin letters lose their
// accent. Same length, no trimming.
std::string LimparTexto(std::string_view text);
// Accented Latin letters lose their accent (as in LimparTexto); nothing else changes.
std::string StripAccents(std::string_view text);
// The digits of the text in order; eleven zeros when it has none.
std::string SomenteDigitos(std::string_view text);
std::string VirgulaParaPonto(std::string_view text);
std::string PontoParaVirgula(std::string_view text);
// Without blanks, apostrophes, '(', ')', '-', '.' and '/'.
std::string RemoverSeparadores(std::string_view text);
// CR and LF become blanks.
std::string QuebrasParaEspaco(std::string_view text);
// True when every bit of mask is set in value.
bool ContemBits(int64_t value, int64_t mask);

// ASCII-only case changes and trimming, as the system's own routines do them on
// Windows-1252 text (accented letters are left as they are).
std::string UpperCase(std::string_view text);
std::string LowerCase(std::string_view text);
// Equal but for ASCII case (names of columns, files, ini sections and keys).
bool SameText(std::string_view a, std::string_view b);
std::string Trim(std::string_view text); // blanks and control characters at both ends
std::string TrimRight(std::string_view text);
std::string TrimLeft(std::string_view text);

} // namespace fv
