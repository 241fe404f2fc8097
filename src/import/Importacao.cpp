/*
 * Caches, for one run, what the import reads from the ERP database: the stock parameters, the
 * order row an item reads, the length of IdItemOrdivo and the range of every integer column, each
 * fetched on first use through the run's connection. checkedCode range-checks numeric codes before
 * they are spliced into SQL. ignoreStatementError, called from a catch block, decides which
 * statement failures an order may carry on after. listarPedido records each imported order and
 * tells the observer.
 */
#include "import/Importacao.h"

#include "import/ItemRow.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/db/Retry.h"
#include "platform/text/Cp1252.h"
#include "platform/text/ErrorText.h"
#include "platform/text/Errors.h"
#include "platform/text/TextRoutines.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace fv::importacao {

// A value given in the options wins and goes into the same cache; otherwise the first row of
// cadparametos is read once.
const std::string& Importacao::verEstoque() {
  if (!verEstoque_) {
    if (opcoes_.verEstoque) {
      verEstoque_ = *opcoes_.verEstoque;
    } else {
      db::Query q(con(), "qryParametros");
      q.setSql({"select * from cadparametos"});
      q.open();
      verEstoque_ = q.text("VerEstoque");
    }
  }
  return *verEstoque_;
}

const ItemOrder& Importacao::pedidoDoItem(const std::string& numped) {
  // A cached row is reused only for the same non-empty number; novoPedido empties the cached
  // number, so each header's first item reads its order afresh.
  if (numped.empty() || numped != numpedDoItem_) {
    db::Query pedido(con(), "qryPedido");
    pedido.setSql({"select * from pedido where numped=" + SomenteDigitos(numped)});
    pedido.open();
    pedidoDoItem_ = LerPedidoDoItem(pedido);
    numpedDoItem_ = numped;
  }
  return pedidoDoItem_;
}

const std::string& Importacao::verEstoqueForcaVendas() {
  if (!verEstoqueForcaVendas_) {
    db::Query param(con(), "qryParamGerais");
    param.setSql({"select VerEstoqueForcaVendas from paramgerais"});
    param.open();
    verEstoqueForcaVendas_ = param.text("VerEstoqueForcaVendas");
  }
  return *verEstoqueForcaVendas_;
}

size_t Importacao::tamanhoIdPedido() {
  if (!tamanhoIdPedido_) {
    db::Query q(con(), "qryColuna");
    q.setSql({"select character_maximum_length as tamanho from information_schema.columns",
              "where table_schema=database() and lower(table_name)='pedido'",
              "and lower(column_name)='iditemordivo'"});
    q.open();
    // With no such column or no length, 40 is assumed.
    tamanhoIdPedido_ = q.eof() || q.text("tamanho").empty()
                           ? size_t(40)
                           : static_cast<size_t>(std::stoull(q.text("tamanho")));
  }
  return *tamanhoIdPedido_;
}

namespace {

// The server, not the statement: it will not write at all.
bool SomenteLeitura(unsigned codigo) {
  return codigo == 1290 || codigo == 1792 || codigo == 1836;
}

} // namespace

void Importacao::ignoreStatementError(bool onlyValueErrors) {
  try {
    // Rethrows the exception being handled so its type can be examined; outside a catch block
    // there is none, and std::terminate is called.
    throw;
  } catch (const db::DbError& e) {
    if (e.passing() || db::isConflict(e.code()) || db::isConnectionLost(e.code()) ||
        SomenteLeitura(e.code()) || e.code() == 0 || (onlyValueErrors && !e.valueError()))
      throw;
    // The statement's error left the connection up but the order's transaction closed, so later
    // steps would run outside it; this error fails the order instead of being ignored.
    if (inOrder && con().connected() && !con().inTransaction())
      throw db::DbError(cp1252("o servidor desfez a transação do pedido: ") + e.what(), 1213);
  } catch (const ConversionError&) {
    // The statement could not be built from the values: nothing reached the server.
  }
}

namespace {

// The range of an integer column type.
std::pair<long double, long double> FaixaDoTipo(const std::string& tipo, bool semSinal) {
  int bits = 32;
  if (tipo == "tinyint")
    bits = 8;
  else if (tipo == "smallint")
    bits = 16;
  else if (tipo == "mediumint")
    bits = 24;
  else if (tipo == "bigint")
    bits = 64;
  // Example: signed smallint gives 2^15, so -32768 to 32767; unsigned tinyint gives 0 to 255; int
  // and any unlisted type take 32 bits.
  const long double potencia = std::ldexp(1.0L, semSinal ? bits : bits - 1);
  return semSinal ? std::pair{0.0L, potencia - 1} : std::pair{-potencia, potencia - 1};
}

// A plain number text: sign, digits, optionally "." and digits.
bool TextoNumerico(const std::string& v) {
  // Accepts "12", "-3" and "1.", but rejects "+", ".5", "1e3" and "1,5".
  size_t i = (!v.empty() && (v[0] == '-' || v[0] == '+')) ? 1 : 0;
  const size_t inicio = i;
  while (i < v.size() && v[i] >= '0' && v[i] <= '9')
    ++i;
  if (i == inicio) return false;
  if (i < v.size() && v[i] == '.') {
    ++i;
    while (i < v.size() && v[i] >= '0' && v[i] <= '9')
      ++i;
  }
  return i == v.size();
}

} // namespace

const std::string& Importacao::checkedCode(const std::string& valor, const char* tabela,
                                           const char* coluna, const std::string& campo) {
  // One query reads every integer column of the current schema, keyed by lower-case table.column,
  // so each later check is a map lookup.
  if (!faixasLidas_) {
    db::Query q(con(), "qryColuna");
    q.setSql({"select lower(table_name) as tabela, lower(column_name) as coluna, data_type,",
              "column_type like '%unsigned%' as sem_sinal from information_schema.columns",
              "where table_schema=database() and data_type in",
              "('tinyint','smallint','mediumint','int','bigint')"});
    q.open();
    for (; !q.eof(); q.next())
      faixas_[q.text("tabela") + "." + q.text("coluna")] =
          FaixaDoTipo(LowerCase(q.text("data_type")), q.text("sem_sinal") == "1");
    faixasLidas_ = true;
  }
  // Only plain number texts on a known column are checked; any other value comes back as given.
  if (!TextoNumerico(valor)) return valor;
  const auto f = faixas_.find(LowerCase(std::string(tabela) + "." + coluna));
  if (f == faixas_.end()) return valor;
  const long double n = std::strtold(valor.c_str(), nullptr);
  // Example: "300" for an unsigned tinyint column is above 255 and throws "... (de 0 a 255)";
  // "255.5" also fails.
  if (n >= f->second.first && n <= f->second.second) return valor;
  auto inteiro = [](long double x) {
    char texto[32];
    // The bounds print without decimals; 32 characters hold even the widest bigint bound.
    std::snprintf(texto, sizeof texto, "%.0Lf", x);
    return std::string(texto);
  };
  throw ConversionError(campo + " " + fv::quoted(valor) + cp1252(" não cabe na coluna ") + tabela +
                        "." + coluna + " (de " + inteiro(f->second.first) + " a " +
                        inteiro(f->second.second) + ")");
}

void Importacao::listarPedido(const std::string& numped) {
  // Kept in call order; the same number may appear more than once.
  importedOrders_.push_back(numped);
  ui().files(FileList::ImportedOrders, ListChange::Append, numped);
}

} // namespace fv::importacao
