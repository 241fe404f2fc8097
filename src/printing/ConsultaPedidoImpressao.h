#pragma once
// The order query shared by the page documents, and the order it gives them: the header
// fields from its first row and one item per row.
#include "platform/db/Connection.h"
#include "platform/db/Query.h"

#include <string>
#include <string_view>
#include <vector>

namespace fv::printing {

// The parameters row (cadparametos) the documents read.
struct PrintParameters {
  bool ordemDescricao = false; // OrdemDescricao other than "N": items by description
  bool imprCabecalho = false;  // ImprCabecalho "S": the company header is printed
};
PrintParameters readPrintParameters(db::Connection& conexao);

// The company row (cadempresa) of the installation.
struct CompanyData {
  std::string fantasia, endereco, numero, bairro, cep, cidade, uf, telefone, cnpj;
};
CompanyData readCompany(db::Connection& conexao);

// Builds and opens the order query on qryPedido for PedidoAtual (passed as a value).
// The paged delivery order sends the statement over several lines; the result is the same.
enum class StatementForm { OneLine, Lines };
void ConsultaPedidoImpressao(db::Connection& conexao, db::Query& qryPedido,
                             std::string_view PedidoAtual, const PrintParameters& parametros,
                             StatementForm form);

struct PrintedItem {
  std::string codprod; // as text, for the weight look-up
  double codprodNumber = 0;
  std::string referencia, descricao, und;
  std::string qtText; // the text form of qt ("2", "1,5")
  double qt = 0;
  double punit = 0;
  double subtotal() const { return qt * punit; }
};

// What the layouts print. An order number that finds no row gives empty texts, zero
// numbers and no items.
struct PrintedOrder {
  std::string numped, dtpedido, dtprevisao, codfunc, tipopedido, obs2;
  double numpedNumber = 0, codcliNumber = 0, codfuncNumber = 0, vlliquido = 0;
  std::string cliente, fantasia, endereco, numero, bairro, cidade, uf, cep, tel1, cnpj, cpf;
  std::string PontoReferencia; // the order's own (the first column of that name)
  std::vector<PrintedItem> items;

  double quantityTotal() const;
  double grossTotal() const;
};
PrintedOrder readPrintedOrder(db::Query& qryPedido);

} // namespace fv::printing
