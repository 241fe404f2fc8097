#include "cli/StderrLines.h"

#include "platform/system/Journal.h"

#include <unistd.h>

namespace fv::cli {

const char* journalPriority(LogLevel level) {
  switch (level) {
  case LogLevel::Error:
    return "<3>";
  case LogLevel::Warning:
    return "<4>";
  case LogLevel::Info:
    break;
  }
  return "<6>";
}

bool stderrIsJournal() {
  static const bool journal = sys::isJournalStream(STDERR_FILENO);
  return journal;
}

void stderrLine(std::ostream& err, std::string_view text, LogLevel level) {
  if (stderrIsJournal()) err << journalPriority(level);
  err << "forcavendas: " << text << '\n' << std::flush;
}

} // namespace fv::cli
