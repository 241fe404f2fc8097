#pragma once
// The runs each command hands over to, on a connected context.
#include "app/AppContext.h"
#include "cli/CommandLine.h"

#include <ostream>

namespace fv::cli {

int runExport(AppContext& ctx, const Command& command, std::ostream& err);
int runImport(AppContext& ctx, const Command& command, std::ostream& err);
int runPrint(AppContext& ctx, const Command& command, std::ostream& err);
int runDaemon(AppContext& ctx, const Command& command, std::ostream& err);
// Without a context: reads the settings itself.
int runMaintenance(const Command& command, std::ostream& out, std::ostream& err);

} // namespace fv::cli
