/*
 * Readies a database for an import. prepareImportTables creates, when they are absent, tables
 * shaped like pedido and pedidoitens and the claim table. prepareImportSession sets up the session
 * on a cluster node, and the run calls it again after each reconnect, because session settings go
 * with the old connection.
 */
#include "import/ImportTables.h"

#include "import/OrderClaim.h"
#include "platform/db/Query.h"
#include "platform/text/TextRoutines.h"

#include <set>

namespace fv::importacao {

namespace {

// A collation name as information_schema gives it, safe to write into a statement.
bool NomeSimples(const std::string& nome) {
  // An empty collation, or one with any character outside letters, digits and underscore, is not
  // written into the statement.
  if (nome.empty()) return false;
  for (char c : nome)
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_'))
      return false;
  return true;
}

} // namespace

void prepareImportTables(db::Connection& con) {
  std::set<std::string> existentes;
  {
    db::Query q(con, "qryTabelas");
    q.setSql({"select lower(table_name) as tabela from information_schema.tables",
              "where table_schema=database() and lower(table_name) in",
              std::string("('pedidotab','pedidoitenstab','") + kTabelaReservas + "')"});
    q.open();
    for (; !q.eof(); q.next())
      existentes.insert(q.text("tabela"));
  }
  if (!existentes.count("pedidotab"))
    con.execute("create table if not exists pedidotab like pedido");
  if (!existentes.count("pedidoitenstab"))
    con.execute("create table if not exists pedidoitenstab like pedidoitens");
  if (!existentes.count(kTabelaReservas)) {
    db::Query q(con, "qryColuna");
    q.setSql({"select character_maximum_length as tamanho, collation_name as colacao",
              "from information_schema.columns where table_schema=database()",
              "and lower(table_name)='pedido' and lower(column_name)='iditemordivo'"});
    q.open();
    const std::string tamanho = q.eof() ? "" : q.text("tamanho");
    const std::string colacao = q.eof() ? "" : q.text("colacao");
    // With no pedido column or no length found, the claim table's size falls back to 40; otherwise
    // pedido's own length, such as 60, is passed on with its collation or an empty one.
    con.execute(claimTableSql(tamanho.empty() ? 40 : std::stoul(tamanho),
                              NomeSimples(colacao) ? colacao : std::string()));
  }
}

void prepareImportSession(db::Connection& con) {
  db::Query q(con, "qryCluster");
  q.setSql({"show variables like 'wsrep_on'"});
  q.open();
  if (!q.eof() && UpperCase(q.text("Value")) == "ON") con.execute("set session wsrep_sync_wait=1");
}

} // namespace fv::importacao
