#pragma once
// The quote ("ORÇAMENTO"), or the romaneio of one installation: 33 rows of 96 columns
// at 12 cpi, twelve items a page.
#include "platform/db/Connection.h"
#include "platform/report/Document.h"
#include "platform/text/Format.h"
#include "printing/ConsultaPedidoImpressao.h"

#include <string>
#include <string_view>

namespace fv::printing {

// Lays out the order PedidoAtual in documento (closed at the end; shown in the preview by
// the caller), printed at `agora`. vlliquido is the net value of the order list's current
// row, which this layout prints as the net total.
void ImprimirOrcamento(db::Connection& conexao, std::string_view PedidoAtual, double vlliquido,
                       const DateTime& agora, report::Document& documento);

// What the quote's page header needs besides the connection.
struct QuoteHeaderData {
  const PrintedOrder& pedido;
  std::string typistLine;
  std::string printedAtLine;
};

// The page header of the quote (or romaneio), for page `pagina`.
void CabecalhoOrcamento(db::Connection& conexao, const QuoteHeaderData& dados,
                        report::Document& documento, int pagina);

} // namespace fv::printing
