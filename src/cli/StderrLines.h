#pragma once
// The program's own lines on stderr ("forcavendas: ..."): when stderr is the journal (a
// service, a timer), each starts with its priority so that `journalctl -p warning` finds
// the warnings and errors.
#include "app/RunObserver.h"

#include <ostream>
#include <string_view>

namespace fv::cli {

// "<3>" an error, "<4>" a warning, "<6>" information: the prefix the journal reads.
const char* journalPriority(LogLevel level);

// Whether stderr is the journal's stream (checked once).
bool stderrIsJournal();

// "forcavendas: text" (UTF-8) and a line break, with the priority when stderr is the journal.
void stderrLine(std::ostream& err, std::string_view text, LogLevel level = LogLevel::Error);

} // namespace fv::cli
