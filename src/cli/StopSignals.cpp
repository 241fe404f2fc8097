#include "cli/StopSignals.h"

#include <csignal>
#include <unistd.h>

namespace fv::cli {

namespace {

std::atomic<bool> pedido{false};
static_assert(std::atomic<bool>::is_always_lock_free, "set from a signal handler");
volatile int despertador = -1;

void aoSinal(int) {
  pedido.store(true, std::memory_order_relaxed);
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
  return pedido.load(std::memory_order_relaxed);
}

const std::atomic<bool>& stopFlag() {
  return pedido;
}

} // namespace fv::cli
