#pragma once
// The server's text protocol forms of numbers, dates and times.
#include "platform/text/Format.h"

#include <optional>
#include <string>
#include <string_view>

namespace fv::db {

double parseServerNumber(std::string_view text);
// "yyyy-mm-dd" or "yyyy-mm-dd hh:mm:ss[.ffffff]"; nothing for a zero date.
std::optional<DateTime> parseServerDateTime(std::string_view text);
// "hh:mm:ss" from the server's TIME text (fractions dropped; hours may pass 24).
std::string formatServerTime(std::string_view text);

} // namespace fv::db
