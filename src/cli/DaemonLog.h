#pragma once
// The daemon's log: one line per entry on stderr with the priority prefix the journal reads
// ("<6>", "<4>", "<3>") and one timestamp, which the journal's own stamp replaces when
// stderr is the journal. Message boxes become warnings of the log, answered as the silent
// face does; a stop signal ends a run at its next record.
#include "app/Clock.h"
#include "app/RunObserver.h"

#include <ostream>

namespace fv::cli {

class DaemonObserver : public SilentObserver {
public:
  DaemonObserver(std::ostream& err, const Clock& clock, bool journal);
  void log(const LogEntry& entry) override;
  Answer ask(const Message& message) override;

private:
  std::ostream& err_;
  const Clock& clock_;
  bool journal_;
};

} // namespace fv::cli
