#include "import/OrderClaim.h"

#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/text/Cp1252.h"
#include "platform/text/ErrorText.h"

#include <unistd.h>

namespace fv::importacao {

namespace {

std::string NomeDaEstacao() {
  char nome[256] = {};
  if (gethostname(nome, sizeof nome - 1) != 0) return "?";
  return nome;
}

} // namespace

std::optional<std::string> claimOf(Importacao& imp, const std::string& id) {
  db::Query q(imp.con(), "qryReserva");
  q.setSql({std::string("select numped from ") + kTabelaReservas +
            " where IdItemOrdivo=" + imp.con().sqlText(id)});
  q.open();
  if (q.eof()) return std::nullopt;
  return q.text("numped");
}

void claimOrder(Importacao& imp, const std::string& id) {
  auto& c = imp.con();
  try {
    c.execute(std::string("insert into ") + kTabelaReservas +
              " (IdItemOrdivo, numped, claimed_at, host) values (" + c.sqlText(id) +
              ", null, now(), " + c.sqlText(NomeDaEstacao()) + ")");
  } catch (const db::DbError& e) {
    if (e.code() != 1062) throw;
    throw OrderClaimedElsewhere(cp1252("o pedido ") + fv::quoted(id) +
                                cp1252(" foi importado por outra estação agora mesmo"));
  }
}

void recordClaimNumber(Importacao& imp, const std::string& id, const std::string& numped) {
  auto& c = imp.con();
  c.execute(std::string("update ") + kTabelaReservas + " set numped=" + db::sqlInteger(numped) +
            " where IdItemOrdivo=" + c.sqlText(id));
}

std::string claimTableSql(size_t tamanhoId, const std::string& collation) {
  return std::string("create table if not exists ") + kTabelaReservas + " (IdItemOrdivo varchar(" +
         std::to_string(tamanhoId) + ") character set latin1" +
         (collation.empty() ? "" : " collate " + collation) +
         " not null, numped bigint null, claimed_at datetime not null, host varchar(255) not null"
         " default '', primary key (IdItemOrdivo)) engine=InnoDB default charset=latin1"
         " comment='Forca de Vendas: one row per tablet order imported, so that no order is"
         " imported twice'";
}

} // namespace fv::importacao
