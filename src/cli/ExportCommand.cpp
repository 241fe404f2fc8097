#include "cli/Runs.h"
#include "export/ExchangeFile.h"
#include "export/ExportRun.h"
#include "platform/text/Cp1252.h"
#include "platform/text/ErrorText.h"

#include <csignal>
#include <unistd.h>

namespace fv::cli {

namespace {

// SIGTERM or SIGINT ends the export at once, without its temporary file; the previous
// exchange file stays in place.
extern "C" void interromperExportacao(int) {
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
  sigaction(SIGTERM, &sa, nullptr);
  sigaction(SIGINT, &sa, nullptr);
  try {
    executeExport(ctx, command.exportSelection);
    return kSuccess;
  } catch (const std::exception& e) {
    err << "forcavendas: a exportação falhou: " << toUtf8(escapeControls(e.what())) << '\n';
    return kFailure;
  }
}

} // namespace fv::cli
