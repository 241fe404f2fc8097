#pragma once
// Error texts that are safe to show and to log whatever the input was: a value quoted in
// an error is short, and no control byte reaches a terminal or a log line raw (an order
// file or a database value may carry escape sequences).
#include <string>
#include <string_view>

namespace fv {

// The longest part of a value an error quotes, in characters (bytes of Windows-1252).
inline constexpr size_t kQuotedMax = 60;

// A value as an error quotes it: its first 60 characters and "…" when it is longer,
// control bytes (below 0x20, 0x7F, and the bytes Windows-1252 leaves undefined) written
// as \xNN.
std::string excerpt(std::string_view value);
// Between apostrophes, the way the conversion errors quote ('x' is not a valid integer).
std::string quoted(std::string_view value);
// The whole text with its control bytes written as \xNN (line breaks too: one error,
// one line).
std::string escapeControls(std::string_view text);

} // namespace fv
