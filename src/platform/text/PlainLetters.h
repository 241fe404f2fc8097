#pragma once
// Windows-1252 text for a device that has no character table of ours (a dot-matrix
// printer on its own table, a POS printer without a code page): one ASCII character for
// each byte, so that a text keeps its length and its place on the grid.
#include <string>
#include <string_view>

namespace fv {

// ASCII unchanged; an accented letter without its accent (Æ A, ß s, þ t); the ordinal
// signs "a" and "o", the degree sign "o"; typographic quotes and dashes their plain
// forms; the no-break space and the soft hyphen a blank and "-"; any other byte "?".
char plainLetter(unsigned char byte);
std::string PlainLetters(std::string_view text);

} // namespace fv
