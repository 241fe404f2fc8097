#pragma once
// A buffer line split into its text and the tags the language knows; anything else
// between "<" and ">" is text.
#include <string_view>
#include <vector>

namespace fv::pos {

struct Token {
  bool tag;
  std::string_view text;
};

std::vector<Token> tokenize(std::string_view line);

} // namespace fv::pos
