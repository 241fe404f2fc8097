#include "app/StartUp.h"
#include "cli/Runs.h"
#include "cli/StopSignals.h"
#include "import/ImportRun.h"
#include "import/Quarantine.h"
#include "platform/text/Cp1252.h"
#include "platform/text/ErrorText.h"
#include "printing/PrintOptions.h"

namespace fv::cli {

int runImport(AppContext& ctx, const Command& command, std::ostream& err) {
  ImportOptions opcoes;
  opcoes.somenteAuditoria = command.auditOnly;
  opcoes.imprimir =
      command.print.value_or(printing::LerOpcoesImpressao(ctx.settings.driveC).imprime);
  installStopSignals();
  try {
    prepareImport(ctx);
    if (command.resend) {
      const int n = importacao::resendQuarantined(ctx.settings.driveC, ctx.sync.importFolder);
      ctx.log(LogLevel::Info, cp1252("Arquivos devolvidos da quarentena à pasta de importação: ") +
                                  std::to_string(n));
    }
    executeImport(ctx, opcoes);
    return kSuccess;
  } catch (const std::exception& e) {
    err << "forcavendas: import " << (stopRequested() ? "interrompido" : "failed") << ": "
        << toUtf8(escapeControls(e.what())) << '\n';
    return kFailure;
  }
}

} // namespace fv::cli
