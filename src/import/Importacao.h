#pragma once
// What the import operations share during a run: the context, the run's options and the
// ERP parameter the item import tests.
#include "app/AppContext.h"
#include "import/ImportRun.h"
#include "import/OrderRecord.h"

#include <optional>
#include <string>

namespace fv::importacao {

class Importacao {
public:
  Importacao(AppContext& ctx, const ImportOptions& opcoes) : ctx_(ctx), opcoes_(opcoes) {}

  AppContext& ctx() { return ctx_; }
  db::Connection& con() { return ctx_.conexao; }
  ImportState& estado() { return ctx_.importState; }
  RunObserver& ui() { return ctx_.ui(); }
  const ImportOptions& opcoes() const { return opcoes_; }
  bool somenteAuditoria() const { return opcoes_.somenteAuditoria; }

  // cadparametos.VerEstoque: the face's value, else read once from the database.
  const std::string& verEstoque();

  // Adds the order number to the run's list of imported orders.
  void listarPedido(const std::string& numped);

private:
  AppContext& ctx_;
  const ImportOptions& opcoes_;
  std::optional<std::string> verEstoque_;
};

} // namespace fv::importacao
