#pragma once
// What the import operations share during a run: the context, the run's options and the
// ERP parameter the item import tests.
#include "app/AppContext.h"
#include "import/ImportOptions.h"
#include "import/ItemOrder.h"
#include "import/OrderRecord.h"

#include <optional>
#include <string>

namespace fv::importacao {

// Audit copies of orders the ERP does not have (audit-only runs) are numbered from here: the
// ERP's own counter, whose numbers the audit copies of imported orders share, never gets
// this far.
inline constexpr int64_t kPrimeiroNumeroAuditoria = 2000000001;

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

  // The order row the items of the current order read (its number, billing, customer,
  // seller and date), read once per order: the import changes none of those columns.
  const ItemOrder& pedidoDoItem(const std::string& numped);
  void novoPedido() { numpedDoItem_.clear(); } // each header reads its order afresh
  // paramgerais.VerEstoqueForcaVendas, read once per run.
  const std::string& verEstoqueForcaVendas();

  // The length of pedido.IdItemOrdivo, read once.
  size_t tamanhoIdPedido();

  // Adds the order number to the run's list of imported orders.
  void listarPedido(const std::string& numped);

private:
  AppContext& ctx_;
  const ImportOptions& opcoes_;
  std::optional<std::string> verEstoque_;
  std::optional<size_t> tamanhoIdPedido_;
  std::optional<std::string> verEstoqueForcaVendas_;
  std::string numpedDoItem_;
  ItemOrder pedidoDoItem_;
};

} // namespace fv::importacao
