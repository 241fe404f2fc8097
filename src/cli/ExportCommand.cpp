#include "platform/text/Cp1252.h"
#include "cli/Runs.h"
#include "export/ExportRun.h"

namespace fv::cli {

int runExport(AppContext& ctx, const Command& command, std::ostream& err) {
  try {
    ExecutarExportacao(ctx, command.exportSelection);
    return kSuccess;
  } catch (const std::exception& e) {
    err << "forcavendas: export failed: " << toUtf8(e.what()) << '\n';
    return kFailure;
  }
}

} // namespace fv::cli
