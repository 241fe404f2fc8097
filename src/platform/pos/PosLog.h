#pragma once
// The device's log ("ArqLog"): each job appended with its date and time, port and the
// bytes sent, sixteen a line in hex beside their printable text.
#include "platform/text/Format.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace fv::pos {

// Throws PosError when the file cannot be written.
void appendJobLog(const std::filesystem::path& file, const DateTime& when, std::string_view port,
                  std::string_view bytes);
// Now, on this machine's clock and time zone.
DateTime localNow();

} // namespace fv::pos
