#include "app/StartUp.h"
#include "cli/Runs.h"
#include "import/ImportRun.h"
#include "platform/text/Cp1252.h"

namespace fv::cli {

int runImport(AppContext& ctx, const Command& command, std::ostream& err) {
  ImportOptions opcoes;
  opcoes.somenteAuditoria = command.auditOnly;
  opcoes.imprimir = command.print.value_or(false);
  try {
    prepareImport(ctx);
    executeImport(ctx, opcoes);
    return kSuccess;
  } catch (const std::exception& e) {
    err << "forcavendas: import failed: " << toUtf8(e.what()) << '\n';
    return kFailure;
  }
}

} // namespace fv::cli
