#pragma once
// What the import keeps from one run to the next for as long as the program runs. The face
// that starts the runs owns it; a run started on its own gets a fresh one.
#include <set>
#include <string>

namespace fv {

struct ImportSession {
  // "N" while a new order header resolves its customer, "S" once it has: the documents
  // printed after a run are only printed while it is "S". Empty until the first new order.
  std::string PedidoNovoNaSessao;
  // The order of the last item imported in normal mode was billed: audit-only items are
  // skipped while it is.
  bool PedidoFaturado = false;
  // What the log has said once and needs not say again at every tick.
  std::set<std::string> announced;
};

} // namespace fv
