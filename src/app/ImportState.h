#pragma once
// State the import shares with printing, kept for the life of the process and empty at
// start.
#include <set>
#include <string>
#include <vector>

namespace fv {

struct ImportState {
  std::string PedidoAtual;        // numped of the current order
  std::string TipoPedidoAtual;    // order type letter
  std::string FilialAtual;        // branch code of the current order
  std::string PedidoNovoNaSessao; // "S", "N" or empty
  bool PedidoFaturado = false;
  double QuantidadeAtendida = 0;
  double QuantidadeEmFalta = 0;
  // The order numbers of the current import run, in file order.
  std::vector<std::string> importedOrders;
  // The current order's header was inserted by this run (its items are all new), and its
  // audit copy was there before (an audit-only run made it).
  bool currentOrderIsNew = false;
  bool auditCopyExisted = false;
  // What the log has said once and needs not say again at every tick.
  std::set<std::string> announced;
};

} // namespace fv
