/*
 * Runs the export command once and records its outcome in the run history and on stderr. A stop
 * signal removes the temporary file in progress and exits at once with failure.
 */
#include "cli/Runs.h"
#include "cli/StderrLines.h"
#include "export/ExchangeFile.h"
#include "export/ExportRun.h"
#include "platform/text/Cp1252.h"
#include "platform/text/ErrorText.h"
#include "workstation/RunRecorder.h"

#include <csignal>
#include <unistd.h>

namespace fv::cli {

namespace {

// SIGTERM, SIGINT, SIGHUP or SIGQUIT ends the export at once, without its temporary file;
// the previous exchange file stays in place.
extern "C" void interromperExportacao(int) {
  // Besides the path lookup, only unlink, write and _exit are called here, which POSIX allows
  // inside a signal handler.
  if (const char* temporario = exportacao::ExchangeFile::temporarioEmCurso()) ::unlink(temporario);
  static const char texto[] = "forcavendas: exportação interrompida\n";
  [[maybe_unused]] auto escrito = ::write(STDERR_FILENO, texto, sizeof texto - 1);
  ::_exit(kFailure);
}

} // namespace

int runExport(AppContext& ctx, const Command& command, std::ostream& err) {
  struct sigaction sa {};
  sa.sa_handler = interromperExportacao;
  sigemptyset(&sa.sa_mask);
  for (int sinal : {SIGTERM, SIGINT, SIGHUP, SIGQUIT})
    sigaction(sinal, &sa, nullptr);
  // The recorder exists before the run starts, so a thrown error still ends with a Failed record.
  RunRecorder registro(ctx, Run::Export);
  try {
    executeExport(ctx, command.exportSelection);
    registro.finish(RunResult::Succeeded);
    return kSuccess;
  } catch (const std::exception& e) {
    registro.finish(RunResult::Failed, e.what());
    stderrLine(err, "a exportação falhou: " + toUtf8(escapeControls(e.what())));
    return kFailure;
  }
}

} // namespace fv::cli
