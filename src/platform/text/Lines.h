#pragma once
// The lines of a text as the ERP's Windows programs read them: a line ends at CR LF, LF or
// a lone CR. Order files, ini files and first-line files all split this way.
#include <string_view>
#include <vector>

namespace fv {

// The lines without their line breaks. A last line without a break counts; an empty text
// has none.
std::vector<std::string_view> splitLines(std::string_view text);

} // namespace fv
