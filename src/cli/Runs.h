#pragma once
// The runs each command hands over to, on a connected context.
#include "app/AppContext.h"
#include "cli/CommandLine.h"
#include "import/ImportOptions.h"
#include "printing/DocumentFace.h"

#include <ostream>

namespace fv::cli {

int runExport(AppContext& ctx, const Command& command, std::ostream& err);
int runImport(AppContext& ctx, const Command& command, printing::DocumentFace& face,
              std::ostream& err);
int runPrint(AppContext& ctx, const Command& command, printing::DocumentFace& face,
             std::ostream& err);
int runReport(AppContext& ctx, const Command& command, printing::DocumentFace& face,
              std::ostream& err);
int runDaemon(AppContext& ctx, const Command& command, printing::DocumentFace& face,
              std::ostream& err);

// The import's options without a window: "Imprime" and "TpImpressora" of the print
// options file (print overrides "Imprime"), and the printing step on face.
ImportOptions importOptions(AppContext& ctx, printing::DocumentFace& face, bool auditOnly,
                            std::optional<bool> print);
// Without a context: they read the settings themselves.
int runMaintenance(const Command& command, std::ostream& out, std::ostream& err);
int runConfig(std::ostream& out, std::ostream& err);
int runStatus(const Command& command, std::ostream& out, std::ostream& err);

} // namespace fv::cli
