#pragma once
// One claim per tablet order, kept by the ERP database: a row of our own table keyed by the
// order's tablet id, inserted first in the transaction of the order it stands for. Two
// workstations, on one server or on two nodes of a cluster, cannot both commit an order: the
// second meets the key (at once, or after the cluster's conflict and a retry).
#include "import/Importacao.h"

#include <optional>
#include <stdexcept>
#include <string>

namespace fv::importacao {

inline constexpr const char* kTabelaReservas = "forcavendas_claims";

// Another workstation has claimed this order since it was looked up: the order is present.
class OrderClaimedElsewhere : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// The numped of the claim of this tablet id (empty when it was never filled in), or nothing
// when the order was never claimed.
std::optional<std::string> claimOf(Importacao& imp, const std::string& id);
// Inserts the claim of a new order; throws OrderClaimedElsewhere when the key is taken.
void claimOrder(Importacao& imp, const std::string& id);
// The ERP's number of the order, once it has one.
void recordClaimNumber(Importacao& imp, const std::string& id, const std::string& numped);

// The statement that makes the claim table, its key as long and compared as pedido's
// IdItemOrdivo.
std::string claimTableSql(size_t tamanhoId, const std::string& collation);

} // namespace fv::importacao
