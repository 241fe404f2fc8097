// The daemon face: the export and import timers of the window, without the window. Each
// log entry is one line on stderr (DaemonLog.h); an error never stops later ticks;
// SIGTERM, SIGINT or SIGQUIT end it after the record in progress, with status 0: a stop is
// no failure. SIGHUP reads the settings again and connects with them.
#include "app/ConfigFiles.h"
#include "app/ConnectionCheck.h"
#include "app/StartUp.h"
#include "cli/Runs.h"
#include "cli/StderrLines.h"
#include "cli/StopSignals.h"
#include "export/ExportRun.h"
#include "import/ImportRun.h"
#include "platform/text/Cp1252.h"
#include "platform/text/ErrorText.h"
#include "workstation/RunRecorder.h"

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <functional>
#include <poll.h>
#include <unistd.h>

namespace fv::cli {

namespace {

using Relogio = std::chrono::steady_clock;
using std::chrono::milliseconds;

// A run timer as the window has it: a different interval restarts the count, the same
// one keeps its rhythm; a tick missed during a long run comes once, right after it.
struct RunSchedule {
  const char* nome;
  int64_t intervalo;
  Relogio::time_point proximo;

  bool ligado() const { return intervalo > 0; } // 0 minutes of export means "off"
  void reiniciar(Relogio::time_point agora) { proximo = agora + milliseconds(intervalo); }
  void definir(int64_t ms, Relogio::time_point agora) {
    if (ms == intervalo) return;
    intervalo = ms;
    reiniciar(agora);
  }
  void disparou(Relogio::time_point agora) {
    do
      proximo += milliseconds(intervalo);
    while (proximo <= agora);
  }

  // A tick that found the database away runs as soon as another tick finds it back,
  // without touching the rhythm.
  bool awaitingDatabase = false;
  bool rerun = false;
  Relogio::time_point due() const { return rerun ? Relogio::time_point::min() : proximo; }
};

// Waits until the time, a stop signal or a SIGHUP.
void esperar(int leitura, std::optional<Relogio::time_point> ate) {
  while (!stopRequested() && !reloadPending()) {
    int timeout = -1;
    if (ate) {
      auto falta = std::chrono::ceil<milliseconds>(*ate - Relogio::now()).count();
      if (falta <= 0) return;
      timeout = static_cast<int>(std::min<int64_t>(falta, 60000));
    }
    pollfd p{leitura, POLLIN, 0};
    if (poll(&p, 1, timeout) > 0) {
      char buf[16];
      while (read(leitura, buf, sizeof buf) > 0) {
      }
    }
  }
}

// The run of one tick, logged with its end or its error and recorded for `status`. True
// when a stop signal interrupted it.
// A run that returns a text did not do its work (another workstation was at it): it is
// logged as skipped, not as completed.
bool runLogged(const std::string& nome, Run tipo, const std::function<std::string()>& run,
               AppContext& ctx) {
  RunRecorder registro(ctx, tipo);
  // What a stop keeps: the import's error says which order was undone and where the file is.
  const std::string mantido =
      tipo == Run::Export ? cp1252("; o ForcaVenda.TXT anterior continua no lugar") : "";
  ctx.log(LogLevel::Info, nome + ": iniciada");
  try {
    const std::string ignorada = run();
    ctx.log(LogLevel::Info,
            nome + (ignorada.empty() ? cp1252(": concluída") : ": ignorada: " + ignorada));
    registro.finish(ignorada.empty() ? RunResult::Succeeded : RunResult::Skipped, ignorada);
  } catch (const RunInterrupted& e) {
    ctx.log(LogLevel::Warning, nome + ": interrompida" + mantido);
    registro.finish(RunResult::Interrupted, e.what() + mantido);
    return true;
  } catch (const std::exception& e) {
    // A run may wrap the stop in its own error; the stop flag still tells.
    if (stopRequested()) {
      ctx.log(LogLevel::Warning, nome + ": interrompida: " + e.what() + mantido);
      registro.finish(RunResult::Interrupted, e.what() + mantido);
      return true;
    }
    ctx.log(LogLevel::Error, nome + ": falhou: " + e.what());
    registro.finish(RunResult::Failed, e.what());
  }
  return false;
}

// One tick: the run (when the database answers, reconnected if it must be), then the
// synchroniser's ini. Never throws. True when a stop signal interrupted the run;
// `databaseAway` tells a tick that could not run.
bool executar(const std::string& nome, Run tipo, const std::function<std::string()>& run,
              AppContext& ctx, bool& databaseAway) {
  // With the database away the tick only reads the ini: the log has said so once.
  databaseAway = !ensureConnection(ctx);
  if (databaseAway)
    RunRecorder(ctx, tipo).finish(RunResult::Failed, kDatabaseUnavailable);
  else if (runLogged(nome, tipo, run, ctx))
    return true;
  if (stopRequested()) return false;
  try {
    LerConfiguracaoSincronizador(ctx.settings.driveC, ctx.sync);
  } catch (const std::exception& e) {
    ctx.log(LogLevel::Error, cp1252("configuração do sincronizador: ") + e.what());
  }
  return false;
}

// SIGHUP: the settings and the synchroniser's ini read again, and the connection made with
// them. Settings that do not read leave the ones in use; a server that does not answer is
// tried again at the next tick.
void recarregar(AppContext& ctx) {
  ctx.log(LogLevel::Info, cp1252("SIGHUP: relendo as configurações"));
  try {
    loadSettings(ctx);
  } catch (const std::exception& e) {
    ctx.log(LogLevel::Error,
            cp1252("configurações não relidas: ") + e.what() + cp1252("; continuam as anteriores"));
    return;
  }
  try {
    connectToErp(ctx);
    ctx.databaseDown = false;
  } catch (const MissingHostFile& e) {
    ctx.log(LogLevel::Error, e.message().text);
  } catch (const std::exception& e) {
    ctx.log(LogLevel::Error, std::string(kDatabaseUnavailable) + ": " + e.what());
    ctx.databaseDown = true;
  }
  try {
    readSyncConfig(ctx);
  } catch (const std::exception& e) {
    ctx.log(LogLevel::Error, cp1252("configuração do sincronizador: ") + e.what());
  }
}

} // namespace

int runDaemon(AppContext& ctx, const Command&, printing::DocumentFace& face, std::ostream& err) {
  int tubo[2];
  if (pipe2(tubo, O_CLOEXEC | O_NONBLOCK) != 0) {
    stderrLine(err, "daemon: não foi possível criar o canal que o desperta");
    return kFailure;
  }
  installDaemonSignals(tubo[1]);

  // As the window's creation: the ini's intervals when it exists, else 1000 ms.
  try {
    readSyncConfig(ctx);
  } catch (const std::exception& e) {
    ctx.log(LogLevel::Error, cp1252("configuração do sincronizador: ") + e.what());
  }
  auto agora = Relogio::now();
  RunSchedule exportacao{"export", ctx.sync.exportIntervalMs, {}};
  RunSchedule importacao{"import", ctx.sync.importIntervalMs, {}};
  exportacao.reiniciar(agora);
  importacao.reiniciar(agora);
  ctx.log(LogLevel::Info, cp1252("daemon iniciado: exportação a cada ") +
                              (exportacao.ligado() ? std::to_string(exportacao.intervalo) + " ms"
                                                   : std::string("(desligada)")) +
                              cp1252(", importação a cada ") +
                              std::to_string(importacao.intervalo) + " ms");

  const char* interrompido = nullptr; // the run a stop came in the middle of
  ImportSession importSession;        // what the import runs keep from one to the next
  while (!stopRequested()) {
    if (takeReloadRequest()) {
      recarregar(ctx);
      agora = Relogio::now();
      exportacao.definir(ctx.sync.exportIntervalMs, agora);
      importacao.definir(ctx.sync.importIntervalMs, agora);
      continue;
    }
    // The timer due first; export before import on a tie.
    RunSchedule* proximo = nullptr;
    for (RunSchedule* t : {&exportacao, &importacao})
      if (t->ligado() && (!proximo || t->due() < proximo->due())) proximo = t;
    if (!proximo || !proximo->rerun)
      esperar(tubo[0], proximo ? std::optional(proximo->proximo) : std::nullopt);
    if (stopRequested() || reloadPending() || !proximo || Relogio::now() < proximo->due()) continue;

    const auto disparo = Relogio::now();
    // A rerun that meets its own tick is that tick as well: one run, not two.
    if (!proximo->rerun || proximo->proximo <= disparo) proximo->disparou(disparo);
    proximo->rerun = false;
    bool databaseAway = false;
    bool parou = false;
    if (proximo == &exportacao)
      parou = executar(
          cp1252("exportação"), Run::Export,
          [&] {
            executeExport(ctx, ExportSelection::inicial());
            return std::string();
          },
          ctx, databaseAway);
    else
      parou = executar(
          cp1252("importação"), Run::Import,
          [&] {
            prepareImport(ctx);
            // "Imprime" as the file says at each run; never a preview here.
            const ImportOutcome fim =
                executeImport(ctx, importOptions(ctx, face, false, std::nullopt), importSession);
            return fim == ImportOutcome::AnotherStation ? cp1252(kOutraEstacao) : std::string();
          },
          ctx, databaseAway);
    if (parou) interrompido = proximo == &exportacao ? "exportação" : "importação";
    proximo->awaitingDatabase = databaseAway;
    if (!databaseAway)
      for (RunSchedule* t : {&exportacao, &importacao})
        if (t->awaitingDatabase) t->awaitingDatabase = false, t->rerun = true;

    // A run does not restart the other timer's count: a tick that fell due during it
    // comes right after it, and the intervals keep their rhythm.
    agora = Relogio::now();
    exportacao.definir(ctx.sync.exportIntervalMs, agora);
    importacao.definir(ctx.sync.importIntervalMs, agora);
  }

  const std::string sinal = signalName(stopSignal());
  if (interrompido)
    ctx.log(LogLevel::Info,
            "daemon interrompido por " + sinal + cp1252(" durante a ") + cp1252(interrompido));
  else
    ctx.log(LogLevel::Info, "daemon encerrado por " + sinal);
  installDaemonSignals(-1);
  close(tubo[0]);
  close(tubo[1]);
  ctx.observer = nullptr;
  // A stop is a stop: the service manager must not take it for a crash.
  return kSuccess;
}

} // namespace fv::cli
