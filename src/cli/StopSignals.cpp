#include "cli/StopSignals.h"

#include <csignal>
#include <unistd.h>

namespace fv::cli {

namespace {

volatile sig_atomic_t pedido = 0;
volatile int despertador = -1;

void aoSinal(int) {
  pedido = 1;
  if (despertador >= 0) {
    ssize_t ignorado = write(despertador, "x", 1);
    (void)ignorado;
  }
}

} // namespace

void installStopSignals(int wakeFd) {
  despertador = wakeFd;
  struct sigaction sa {};
  sa.sa_handler = aoSinal;
  sa.sa_flags = SA_RESTART; // the database calls go on; the run stops at its next record
  sigemptyset(&sa.sa_mask);
  sigaction(SIGTERM, &sa, nullptr);
  sigaction(SIGINT, &sa, nullptr);
}

bool stopRequested() {
  return pedido != 0;
}

} // namespace fv::cli
