/*
 * Builds the import's options from the print options file and runs the import command. It can
 * first return quarantined files to the import folder, and it records the outcome as succeeded,
 * skipped, failed or interrupted.
 */
#include "app/StartUp.h"
#include "cli/Runs.h"
#include "cli/StderrLines.h"
#include "cli/StopSignals.h"
#include "import/ImportRun.h"
#include "import/Quarantine.h"
#include "platform/text/Cp1252.h"
#include "platform/text/ErrorText.h"
#include "printing/PrintDispatch.h"
#include "printing/PrintOptions.h"
#include "workstation/RunRecorder.h"

namespace fv::cli {

ImportOptions importOptions(AppContext& ctx, printing::DocumentFace& face, bool auditOnly,
                            std::optional<bool> print) {
  const printing::PrintOptions arquivo = printing::LerOpcoesImpressao(ctx.settings.driveC);
  ImportOptions opcoes;
  opcoes.somenteAuditoria = auditOnly;
  opcoes.imprimir = print.value_or(arquivo.imprime);
  const printing::PrintChoices escolhas{opcoes.imprimir, arquivo.tpImpressora};
  // The callback captures face by reference and the choices by value, so face must outlive the
  // returned options.
  opcoes.imprimirPedidosImportados = [&face, escolhas, auditOnly](
                                         AppContext& c, const std::vector<std::string>& pedidos,
                                         const std::string& PedidoNovoNaSessao) {
    printing::ImprimirPedidosImportados(c, face, escolhas, auditOnly, pedidos, PedidoNovoNaSessao);
  };
  return opcoes;
}

int runImport(AppContext& ctx, const Command& command, printing::DocumentFace& face,
              std::ostream& err) {
  // Options are built outside the try, so anything they throw escapes runImport with no run
  // record.
  const ImportOptions opcoes = importOptions(ctx, face, command.auditOnly, command.print);
  installStopSignals();
  RunRecorder registro(ctx, Run::Import);
  try {
    prepareImport(ctx);
    if (command.resend) {
      const int n = importacao::resendQuarantined(ctx.settings.driveC, ctx.sync.importFolder);
      ctx.log(LogLevel::Info, cp1252("Arquivos devolvidos da quarentena à pasta de importação: ") +
                                  std::to_string(n));
    }
    const ImportOutcome fim = executeImport(ctx, opcoes);
    // AnotherStation means another workstation held the import: it is recorded as Skipped with
    // that text, yet the command still exits with success.
    registro.finish(fim == ImportOutcome::AnotherStation ? RunResult::Skipped
                                                         : RunResult::Succeeded,
                    fim == ImportOutcome::AnotherStation ? cp1252(kOutraEstacao) : "");
    return kSuccess;
  } catch (const std::exception& e) {
    // An interrupted import is a failed command (exit 1): the script that ran it must know.
    registro.finish(stopRequested() ? RunResult::Interrupted : RunResult::Failed, e.what());
    stderrLine(err,
               std::string(stopRequested() ? "importação interrompida" : "a importação falhou") +
                   ": " + toUtf8(escapeControls(e.what())));
    return kFailure;
  }
}

} // namespace fv::cli
