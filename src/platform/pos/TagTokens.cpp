#include "platform/pos/TagTokens.h"

#include "platform/pos/TagTranslator.h"

namespace fv::pos {

std::vector<Token> tokenize(std::string_view line) {
  std::vector<Token> tokens;
  size_t textStart = 0, pos = 0;
  while ((pos = line.find('<', pos)) != std::string_view::npos) {
    bool known = false;
    for (std::string_view tag : kTags) {
      if (line.substr(pos, tag.size()) == tag) {
        if (pos > textStart) tokens.push_back({false, line.substr(textStart, pos - textStart)});
        tokens.push_back({true, tag});
        pos += tag.size();
        textStart = pos;
        known = true;
        break;
      }
    }
    if (!known) ++pos;
  }
  if (textStart < line.size()) tokens.push_back({false, line.substr(textStart)});
  return tokens;
}

} // namespace fv::pos
