#pragma once
// The import operations, one record each (as read from its line), and the steps they share.
#include "import/CustomerRecord.h"
#include "import/HeaderRecord.h"
#include "import/Importacao.h"
#include "import/ItemRecord.h"

#include <cstdint>
#include <string>

namespace fv::db {
class Query;
}

namespace fv::importacao {

// Order type letter of field 25: 1 E, 2 B, 3 T, 4 A, 5 O; anything else the field itself.
std::string TipoPedido(const std::string& campo25);

void ImportarCliente(Importacao& imp, const Customer& c);
void ImportarPedido(Importacao& imp, const HeaderRecord& h);
void ImportarItemPedido(Importacao& imp, const ItemRecord& r);
void ImportarPedidoAuditoria(Importacao& imp, const HeaderRecord& h);
void ImportarItemAuditoria(Importacao& imp, const ItemRecord& r);

// Stock cap of an item (quantities and price scaled by 10 000).
struct StockCapItem {
  std::string codprod; // field 2 with a point for a comma
  std::string codcli;
  int64_t quantidade = 0;
  int64_t preco = 0;
  int64_t estoque = 0;
};
struct StockCoverage {
  int64_t atendida = 0;
  int64_t emFalta = 0;
};
StockCoverage VerificarRuptura(Importacao& imp, const StockCapItem& item);
void GravarRuptura(Importacao& imp, const StockCapItem& item, const StockCoverage& a);

enum class TotalsMode { FimDaImportacao, PorItem, Auditoria };
void RecalcularTotaisPedido(Importacao& imp, const std::string& numero, TotalsMode forma);

// Shared by the header imports: the "CLIENTE SEM CADASTRO" customer for field 8.
void InserirClienteSemCadastro(Importacao& imp, const std::string& campo8);
// Shared by the header imports: the customer whose cnpj or cpf is the text.
void BuscarCliente(db::Query& q, Importacao& imp, const std::string& cnpjCpf);
void AvisarClienteNaoEncontrado(Importacao& imp, const std::string& campo8);

} // namespace fv::importacao
