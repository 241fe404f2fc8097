#pragma once
// The import run (btnImportacao's click): every complete order file of the import folder,
// each order in it one unit of work.
#include "import/ImportOptions.h"
#include "import/ImportSession.h"

#include <stdexcept>

namespace fv {

// A run that failed. `passing`: the file stays in the import folder for the next run (a
// lost connection, a stop); otherwise the file's content failed and it went to quarantine.
class ImportError : public std::runtime_error {
public:
  ImportError(const std::string& text, bool passing, bool endsRun = false)
      : std::runtime_error(text), passing_(passing), endsRun_(endsRun) {}
  bool passing() const { return passing_; }
  // A stop, a connection that could not be made again, the lock lost: the other files wait.
  bool endsRun() const { return endsRun_; }

private:
  bool passing_;
  bool endsRun_;
};

enum class ImportOutcome {
  Imported,       // every complete file was taken
  NothingPending, // the import folder had no order file
  OnlyIncomplete, // the only files there are still being written
  AnotherStation, // another workstation is importing into this database: nothing was done
};

// Imports the pending order files, one run of the session. A file kept for a passing
// failure does not hold back the others; when the run is over, ImportError names every file
// that failed, the line, record and order, and where the file is now.
ImportOutcome executeImport(AppContext& ctx, const ImportOptions& options, ImportSession& session);
// A run on its own (the command line's): a session of its own.
ImportOutcome executeImport(AppContext& ctx, const ImportOptions& options);

// "Outra estação está importando ...": the notice of a run that found the lock taken.
extern const char* const kOutraEstacao;

} // namespace fv
