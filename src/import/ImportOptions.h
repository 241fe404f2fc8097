#pragma once
#include "app/AppContext.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace fv {

struct ImportOptions {
  bool somenteAuditoria = false; // chkAuditoria "Somente Auditoria"
  bool imprimir = false;         // cbImprimir "Imprimir Pedido"
  // The ERP parameter cadparametos.VerEstoque as the face loaded it when it started; read
  // from the database by the run when the face has none.
  std::optional<std::string> verEstoque;
  // Steps the faces supply: the printing of the imported orders (after the last file,
  // before the totals; given the run's order numbers and the session's PedidoNovoNaSessao)
  // and the refresh of the order list (before the success message). Left empty they do
  // nothing; an exception from either ends the run.
  std::function<void(AppContext&, const std::vector<std::string>& pedidos,
                     const std::string& PedidoNovoNaSessao)>
      imprimirPedidosImportados;
  std::function<void(AppContext&)> pesquisarPedidos;
};

} // namespace fv
