#pragma once
// Reading a time of day as the workstation's StrToTime does.
#include "platform/text/Format.h"

#include <optional>
#include <string_view>

namespace fv {

// "h[:m[:s[,zzz]]]" with the settings' time separator, blanks allowed before each part and
// at the end, an optional "AM"/"PM" before or after (hours 1-12 then). Hours below 24,
// minutes and seconds below 60. Nothing when the text is not such a time.
std::optional<DateTime> TryStrToTime(std::string_view text,
                                     const FormatSettings& fs = brazilianFormat());
// As TryStrToTime; throws ConversionError ("'x' não é uma hora válida") otherwise.
DateTime StrToTime(std::string_view text, const FormatSettings& fs = brazilianFormat());

} // namespace fv
