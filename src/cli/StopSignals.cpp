#include "cli/StopSignals.h"

#include <csignal>
#include <initializer_list>
#include <unistd.h>

namespace fv::cli {

namespace {

volatile sig_atomic_t pedido = 0;
volatile sig_atomic_t recarga = 0;
// What the run's context reads between records.
std::atomic<bool> parar{false};
static_assert(std::atomic<bool>::is_always_lock_free, "set from a signal handler");
volatile int despertador = -1;

void acordar() {
  if (despertador >= 0) {
    ssize_t ignorado = write(despertador, "x", 1);
    (void)ignorado;
  }
}

void aoSinal(int sinal) {
  if (pedido == 0) pedido = sinal;
  parar.store(true, std::memory_order_relaxed);
  acordar();
}

void aoRecarregar(int) {
  recarga = 1;
  acordar();
}

void handle(int sinal, void (*handler)(int)) {
  struct sigaction sa {};
  sa.sa_handler = handler;
  sa.sa_flags = SA_RESTART; // the database calls go on; the run stops at its next record
  sigemptyset(&sa.sa_mask);
  sigaction(sinal, &sa, nullptr);
}

} // namespace

void installStopSignals(int wakeFd) {
  despertador = wakeFd;
  for (int sinal : {SIGTERM, SIGINT, SIGQUIT, SIGHUP})
    handle(sinal, aoSinal);
}

void installDaemonSignals(int wakeFd) {
  despertador = wakeFd;
  for (int sinal : {SIGTERM, SIGINT, SIGQUIT})
    handle(sinal, aoSinal);
  handle(SIGHUP, aoRecarregar);
}

bool stopRequested() {
  return pedido != 0;
}

const std::atomic<bool>& stopFlag() {
  return parar;
}

int stopSignal() {
  return pedido;
}

bool takeReloadRequest() {
  if (recarga == 0) return false;
  recarga = 0;
  return true;
}

bool reloadPending() {
  return recarga != 0;
}

const char* signalName(int signal) {
  switch (signal) {
  case SIGTERM:
    return "SIGTERM";
  case SIGINT:
    return "SIGINT";
  case SIGQUIT:
    return "SIGQUIT";
  case SIGHUP:
    return "SIGHUP";
  default:
    return "sinal";
  }
}

} // namespace fv::cli
