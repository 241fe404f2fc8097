#pragma once
// What an item reads of its order's row.
#include <string>

namespace fv::importacao {

struct ItemOrder {
  bool faturado = false; // dtfatura is set
  std::string codcli;    // C
  std::string codfunc;   // F, digits only
  std::string dtpedido;  // DT, yyyymmdd
};

} // namespace fv::importacao
