// The daemon face: the export and import timers of the window, without the window. Each
// log entry is one line on stderr, with the priority prefix the journal reads ("<6>",
// "<4>", "<3>") and one timestamp; an error never stops later ticks; SIGTERM or SIGINT
// end it after the record in progress.
#include "app/ConfigFiles.h"
#include "app/ConnectionCheck.h"
#include "app/StartUp.h"
#include "cli/Runs.h"
#include "cli/StopSignals.h"
#include "export/ExportRun.h"
#include "import/ImportRun.h"
#include "platform/text/Cp1252.h"
#include "platform/text/ErrorText.h"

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

const char* prefixo(LogLevel nivel) {
  switch (nivel) {
  case LogLevel::Error:
    return "<3>";
  case LogLevel::Warning:
    return "<4>";
  case LogLevel::Info:
    break;
  }
  return "<6>";
}

// One line of the log: priority, timestamp, then the text with its line breaks as blanks.
void registrar(std::ostream& err, const LogEntry& entrada) {
  std::string linha =
      prefixo(entrada.level) + FormatDateTime("yyyy-mm-dd hh:nn:ss", entrada.time) + " ";
  std::string texto = entrada.text;
  for (char& c : texto)
    if (c == '\r' || c == '\n') c = ' ';
  err << linha << toUtf8(escapeControls(texto)) << '\n' << std::flush;
}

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

class DaemonObserver : public SilentObserver {
public:
  DaemonObserver(std::ostream& err, const Clock& clock) : err_(err), clock_(clock) {}
  void log(const LogEntry& entry) override { registrar(err_, entry); }
  Answer ask(const Message& message) override {
    log({clock_.now(), LogLevel::Warning, message.caption + ": " + message.text});
    return SilentObserver::ask(message);
  }

private:
  std::ostream& err_;
  const Clock& clock_;
};

// Waits until the time or a stop signal.
void esperar(int leitura, std::optional<Relogio::time_point> ate) {
  while (!stopRequested()) {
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

// The run of one tick, logged with its end or its error. True when a stop signal
// interrupted it.
// A run that returns a text did not do its work (another workstation was at it): it is
// logged as skipped, not as completed.
bool runLogged(const std::string& nome, const std::function<std::string()>& run, AppContext& ctx) {
  ctx.log(LogLevel::Info, nome + ": iniciada");
  try {
    const std::string ignorada = run();
    ctx.log(LogLevel::Info,
            nome + (ignorada.empty() ? cp1252(": concluída") : ": ignorada: " + ignorada));
  } catch (const RunInterrupted&) {
    ctx.log(LogLevel::Warning, nome + ": interrompida");
    return true;
  } catch (const std::exception& e) {
    // A run may wrap the stop in its own error; the stop flag still tells.
    ctx.log(stopRequested() ? LogLevel::Warning : LogLevel::Error,
            nome + (stopRequested() ? ": interrompida: " : ": falhou: ") + e.what());
    return stopRequested();
  }
  return false;
}

// One tick: the run (when the database answers, reconnected if it must be), then the
// synchroniser's ini. Never throws. True when a stop signal interrupted the run;
// `databaseAway` tells a tick that could not run.
bool executar(const std::string& nome, const std::function<std::string()>& run, AppContext& ctx,
              bool& databaseAway) {
  // With the database away the tick only reads the ini: the log has said so once.
  databaseAway = !ensureConnection(ctx);
  if (!databaseAway && runLogged(nome, run, ctx)) return true;
  if (stopRequested()) return false;
  try {
    LerConfiguracaoSincronizador(ctx.settings.driveC, ctx.sync);
  } catch (const std::exception& e) {
    ctx.log(LogLevel::Error, cp1252("configuração do sincronizador: ") + e.what());
  }
  return false;
}

} // namespace

int runDaemon(AppContext& ctx, const Command&, printing::DocumentFace& face, std::ostream& err) {
  DaemonObserver observer(err, ctx.clock);
  ctx.observer = &observer;

  int tubo[2];
  if (pipe2(tubo, O_CLOEXEC | O_NONBLOCK) != 0) {
    err << "forcavendas: daemon: não foi possível criar o canal que o desperta\n";
    return kFailure;
  }
  installStopSignals(tubo[1]);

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

  bool interrompido = false; // a stop that came in the middle of a run
  while (!stopRequested()) {
    // The timer due first; export before import on a tie.
    RunSchedule* proximo = nullptr;
    for (RunSchedule* t : {&exportacao, &importacao})
      if (t->ligado() && (!proximo || t->due() < proximo->due())) proximo = t;
    if (!proximo || !proximo->rerun)
      esperar(tubo[0], proximo ? std::optional(proximo->proximo) : std::nullopt);
    if (stopRequested() || !proximo || Relogio::now() < proximo->due()) continue;

    const auto disparo = Relogio::now();
    // A rerun that meets its own tick is that tick as well: one run, not two.
    if (!proximo->rerun || proximo->proximo <= disparo) proximo->disparou(disparo);
    proximo->rerun = false;
    bool databaseAway = false;
    if (proximo == &exportacao)
      interrompido = executar(
          cp1252("exportação"),
          [&] {
            executeExport(ctx, ExportSelection::inicial());
            return std::string();
          },
          ctx, databaseAway);
    else
      interrompido = executar(
          cp1252("importação"),
          [&] {
            prepareImport(ctx);
            // "Imprime" as the file says at each run; never a preview here.
            const ImportOutcome fim =
                executeImport(ctx, importOptions(ctx, face, false, std::nullopt));
            return fim == ImportOutcome::AnotherStation ? cp1252(kOutraEstacao) : std::string();
          },
          ctx, databaseAway);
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

  ctx.log(LogLevel::Info, "daemon encerrado");
  installStopSignals(-1);
  close(tubo[0]);
  close(tubo[1]);
  ctx.observer = nullptr;
  return interrompido ? kFailure : kSuccess;
}

} // namespace fv::cli
