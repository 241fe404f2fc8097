/*
 * Turns log entries into single stderr lines for the daemon, and message boxes into warning
 * entries answered as the silent observer answers them.
 */
#include "cli/DaemonLog.h"

#include "cli/StderrLines.h"
#include "cli/StopSignals.h"
#include "platform/text/Cp1252.h"
#include "platform/text/ErrorText.h"

namespace fv::cli {

DaemonObserver::DaemonObserver(std::ostream& err, const Clock& clock, bool journal)
    : err_(err), clock_(clock), journal_(journal) {}

void DaemonObserver::log(const LogEntry& entry) {
  std::string texto = entry.text;
  for (char& c : texto)
    if (c == '\r' || c == '\n') c = ' ';
  err_ << journalPriority(entry.level);
  // With journal_ set, the journal stamps each line itself, so no second timestamp is written.
  if (!journal_) err_ << FormatDateTime("yyyy-mm-dd hh:nn:ss", entry.time) << ' ';
  err_ << toUtf8(escapeControls(texto)) << '\n' << std::flush;
}

Answer DaemonObserver::ask(const Message& message) {
  log({clock_.now(), LogLevel::Warning, message.caption + ": " + message.text});
  return SilentObserver::ask(message);
}

} // namespace fv::cli
