#pragma once
// What the import operations share during a run: the context, the run's options and the
// session it belongs to, the order being imported, the orders the run listed, and the ERP
// parameters and column limits read once.
#include "app/AppContext.h"
#include "import/ImportOptions.h"
#include "import/ImportSession.h"
#include "import/ItemOrder.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace fv::importacao {

// Audit copies of orders the ERP does not have (audit-only runs) are numbered from here: the
// ERP's own counter, whose numbers the audit copies of imported orders share, never gets
// this far.
inline constexpr int64_t kPrimeiroNumeroAuditoria = 2000000001;

// The order the records being imported belong to, set by its header.
struct CurrentOrder {
  std::string PedidoAtual;       // its numped
  std::string TipoPedidoAtual;   // its type letter
  std::string FilialAtual;       // its branch
  bool isNew = false;            // its header was inserted by this run: its items are all new
  bool auditCopyExisted = false; // an audit-only run had copied it before
};

class Importacao {
public:
  Importacao(AppContext& ctx, const ImportOptions& opcoes, ImportSession& session)
      : ctx_(ctx), opcoes_(opcoes), session_(session) {}

  AppContext& ctx() { return ctx_; }
  db::Connection& con() { return ctx_.conexao; }
  RunObserver& ui() { return ctx_.ui(); }
  ImportSession& session() { return session_; }
  CurrentOrder& order() { return order_; }
  // The order numbers of this run, in file order.
  std::vector<std::string>& importedOrders() { return importedOrders_; }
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

  // Called inside a catch block of a step whose failure an order may carry on after: returns
  // when the statement failed on its own values (with `onlyValueErrors`, only a value that
  // does not fit: out of range, division by zero, truncation) and the order's transaction is
  // still open; rethrows anything else (a lost connection, a lock, a deadlock, a cluster
  // conflict, a read-only server), so that it fails the order.
  void ignoreStatementError(bool onlyValueErrors);

  // `valor` when it is a number the integer column tabela.coluna can hold: a code outside
  // the column's range would be stored or compared as another code. Throws naming `campo`.
  const std::string& checkedCode(const std::string& valor, const char* tabela, const char* coluna,
                                 const std::string& campo);

  // The connection made again after it was lost, as the run set it up (the run's lock
  // taken again). Set by the run.
  std::function<void()> reconnect;

  // Between an order's START TRANSACTION and its COMMIT or ROLLBACK.
  bool inOrder = false;

private:
  AppContext& ctx_;
  const ImportOptions& opcoes_;
  ImportSession& session_;
  CurrentOrder order_;
  std::vector<std::string> importedOrders_;
  std::map<std::string, std::pair<long double, long double>> faixas_; // table.column -> range
  bool faixasLidas_ = false;
  std::optional<std::string> verEstoque_;
  std::optional<size_t> tamanhoIdPedido_;
  std::optional<std::string> verEstoqueForcaVendas_;
  std::string numpedDoItem_;
  ItemOrder pedidoDoItem_;
};

} // namespace fv::importacao
