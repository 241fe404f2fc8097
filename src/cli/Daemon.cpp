// The daemon face: the export and import timers of the window, without the window. Each
// run's start, end and error go to stderr with a timestamp; an error never stops later
// ticks; SIGTERM or SIGINT end it after the record in progress.
#include "app/Clock.h"
#include "app/Configuracao.h"
#include "platform/text/Cp1252.h"
#include "cli/Runs.h"
#include "export/ExportRun.h"
#include "import/ImportRun.h"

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

volatile sig_atomic_t pararPedido = 0;
int despertador = -1; // write end of a pipe that wakes the wait

void aoSinal(int) {
  pararPedido = 1;
  if (despertador >= 0) {
    ssize_t ignorado = write(despertador, "x", 1);
    (void)ignorado;
  }
}

// Thrown from pump() once a stop is asked for, so the run ends after its current record.
struct Parado : std::runtime_error {
  Parado() : std::runtime_error("stopped") {}
};

// One line of the log: timestamp, then the text with its line breaks as blanks.
void registrar(std::ostream& err, std::string_view texto) {
  std::string linha = FormatDateTime("yyyy-mm-dd hh:nn:ss", Clock::now()) + " ";
  for (char c : toUtf8(texto))
    linha += (c == '\r' || c == '\n') ? ' ' : c;
  err << linha << '\n' << std::flush;
}

// A run timer as the window has it: a different interval restarts the count, the same
// one keeps its rhythm; a tick missed during a long run comes once, right after it.
struct TimerExecucao {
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
};

class DaemonObserver : public RunObserver {
public:
  explicit DaemonObserver(std::ostream& err) : err_(err) {}
  void status(Label, std::string_view) override {}
  void gauge(Gauge, int64_t, int64_t, int64_t) override {}
  void list(Memo memo, ListChange change, std::string_view line) override {
    if (memo == Memo::Memo1 && change == ListChange::Append) registrar(err_, line);
  }
  // A timer the run switches off restarts its count when it is back; the daemon switches
  // it back itself when the run does not.
  void enable(Control control, bool enabled) override {
    if (!enabled && control == Control::TimerExportacao) exportacaoDesligada = true;
    if (!enabled && control == Control::TimerImportacao) importacaoDesligada = true;
  }
  void pump() override {
    if (pararPedido) throw Parado();
  }
  Answer ask(const Message& message) override {
    registrar(err_, message.caption + ": " + message.text);
    return message.buttons == MessageButtons::YesNo ? Answer::No : Answer::Ok;
  }

  bool exportacaoDesligada = false;
  bool importacaoDesligada = false;

private:
  std::ostream& err_;
};

// Waits until the time or a stop signal.
void esperar(int leitura, std::optional<Relogio::time_point> ate) {
  while (!pararPedido) {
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

// One tick: the run, then the synchroniser's ini. Never throws.
void executar(const char* nome, const std::function<void()>& run, AppContext& ctx,
              std::ostream& err) {
  registrar(err, std::string(nome) + ": started");
  try {
    run();
    registrar(err, std::string(nome) + ": finished");
  } catch (const Parado&) {
    registrar(err, std::string(nome) + ": stopped");
  } catch (const std::exception& e) {
    // A run may wrap the stop in its own error; the stop flag still tells.
    registrar(err, std::string(nome) + (pararPedido ? ": stopped: " : ": failed: ") + e.what());
  }
  if (pararPedido) return;
  try {
    LerConfiguracaoSincronizador(ctx.estado);
  } catch (const std::exception& e) {
    registrar(err, std::string("synchroniser settings: ") + e.what());
  }
}

} // namespace

int runDaemon(AppContext& ctx, const Command&, std::ostream& err) {
  DaemonObserver observer(err);
  ctx.observer = &observer;

  int tubo[2];
  if (pipe2(tubo, O_CLOEXEC | O_NONBLOCK) != 0) {
    err << "forcavendas: daemon: cannot create its wake-up pipe\n";
    return kFailure;
  }
  despertador = tubo[1];
  struct sigaction sa {};
  sa.sa_handler = aoSinal;
  sa.sa_flags = SA_RESTART; // the database calls go on; the wait has its pipe
  sigemptyset(&sa.sa_mask);
  sigaction(SIGTERM, &sa, nullptr);
  sigaction(SIGINT, &sa, nullptr);

  // As the window's creation: the ini's intervals when it exists, else 1000 ms.
  if (ConfigSincronizadorExiste()) {
    try {
      LerConfiguracaoSincronizador(ctx.estado);
    } catch (const std::exception& e) {
      registrar(err, std::string("synchroniser settings: ") + e.what());
    }
  }
  auto agora = Relogio::now();
  TimerExecucao exportacao{"export", ctx.estado.intervaloExportacaoMs, {}};
  TimerExecucao importacao{"import", ctx.estado.intervaloImportacaoMs, {}};
  exportacao.reiniciar(agora);
  importacao.reiniciar(agora);
  registrar(err, "daemon started: export every " +
                     (exportacao.ligado() ? std::to_string(exportacao.intervalo) + " ms"
                                          : std::string("(off)")) +
                     ", import every " + std::to_string(importacao.intervalo) + " ms");

  while (!pararPedido) {
    // The timer due first; export before import on a tie.
    TimerExecucao* proximo = nullptr;
    for (TimerExecucao* t : {&exportacao, &importacao})
      if (t->ligado() && (!proximo || t->proximo < proximo->proximo)) proximo = t;
    esperar(tubo[0], proximo ? std::optional(proximo->proximo) : std::nullopt);
    if (pararPedido || !proximo || Relogio::now() < proximo->proximo) continue;

    proximo->disparou(Relogio::now());
    observer.exportacaoDesligada = observer.importacaoDesligada = false;
    if (proximo == &exportacao)
      executar(
          "export", [&] { ExecutarExportacao(ctx, SelecaoExportacao::inicial()); }, ctx, err);
    else
      executar(
          "import",
          [&] {
            // What the window holds before an import: the import folder and the block
            // setting of the general parameters, read afresh as the window does on show.
            if (ctx.estado.pastaImportacao.empty()) ctx.estado.pastaImportacao = kPastaBuscados;
            LerBloqueioForcaVendas(ctx);
            ExecutarImportacao(ctx, OpcoesImportacao{});
          },
          ctx, err);

    agora = Relogio::now();
    if (observer.exportacaoDesligada) exportacao.reiniciar(agora);
    if (observer.importacaoDesligada) importacao.reiniciar(agora);
    exportacao.definir(ctx.estado.intervaloExportacaoMs, agora);
    importacao.definir(ctx.estado.intervaloImportacaoMs, agora);
  }

  registrar(err, "daemon stopped");
  despertador = -1;
  close(tubo[0]);
  close(tubo[1]);
  ctx.observer = nullptr;
  return kSuccess;
}

} // namespace fv::cli
