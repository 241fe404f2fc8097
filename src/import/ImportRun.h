#pragma once
// The import run (btnImportacao's click): every complete order file of the import folder,
// each order in it one unit of work.
#include "import/ImportOptions.h"

#include <stdexcept>

namespace fv {

// A run that failed. `passing`: the file stays in the import folder for the next run (a
// lost connection, a stop); otherwise the file's content failed and it went to quarantine.
class ImportError : public std::runtime_error {
public:
  ImportError(const std::string& text, bool passing)
      : std::runtime_error(text), passing_(passing) {}
  bool passing() const { return passing_; }

private:
  bool passing_;
};

// Imports the pending order files. Throws ImportError naming the file, line, record and
// order that failed, and where the file is now.
void executeImport(AppContext& ctx, const ImportOptions& options);

// "Outra estação está importando ...": the notice of a run that found the lock taken.
extern const char* const kOutraEstacao;

} // namespace fv
