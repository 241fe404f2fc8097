#pragma once
// State the import shares with printing, kept for the life of the process and empty at
// start.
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
};

} // namespace fv
