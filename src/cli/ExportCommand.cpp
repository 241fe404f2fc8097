#include "cli/Runs.h"
#include "export/ExportRun.h"
#include "platform/text/Cp1252.h"

namespace fv::cli {

int runExport(AppContext& ctx, const Command& command, std::ostream& err) {
  try {
    executeExport(ctx, command.exportSelection);
    return kSuccess;
  } catch (const std::exception& e) {
    err << "forcavendas: export failed: " << toUtf8(e.what()) << '\n';
    return kFailure;
  }
}

} // namespace fv::cli
