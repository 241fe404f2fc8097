#include "app/Configuracao.h"
#include "platform/text/Cp1252.h"
#include "cli/Runs.h"
#include "import/ImportRun.h"

namespace fv::cli {

int runImport(AppContext& ctx, const Command& command, std::ostream& err) {
  OpcoesImportacao opcoes;
  opcoes.somenteAuditoria = command.auditOnly;
  opcoes.imprimir = command.print.value_or(false);
  try {
    // What the main window holds before its first run: the fixed import folder and the
    // block setting of the general parameters.
    if (ctx.estado.pastaImportacao.empty()) ctx.estado.pastaImportacao = kPastaBuscados;
    LerBloqueioForcaVendas(ctx);
    ExecutarImportacao(ctx, opcoes);
    return kSuccess;
  } catch (const std::exception& e) {
    err << "forcavendas: import failed: " << toUtf8(e.what()) << '\n';
    return kFailure;
  }
}

} // namespace fv::cli
