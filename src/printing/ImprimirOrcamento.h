#pragma once
// The quote ("ORÇAMENTO"), or the romaneio of one installation: 33 rows of 96 columns
// at 12 cpi, twelve items a page.
#include "platform/db/Connection.h"
#include "platform/report/Document.h"
#include "platform/text/Format.h"
#include "printing/HeaderLookups.h"

#include <string>
#include <string_view>

namespace fv::printing {

// Lays out the order PedidoAtual in documento (closed at the end; shown in the preview by
// the caller), printed at `agora`. vlliquido is the net value of the order list's current
// row, which this layout prints as the net total.
void ImprimirOrcamento(db::Connection& conexao, std::string_view PedidoAtual, double vlliquido,
                       const DateTime& agora, report::Document& documento);

// The page header of the quote (or romaneio), for page `pagina`.
void CabecalhoOrcamento(db::Connection& conexao, const PageHeaderData& dados,
                        report::Document& documento, int pagina);

} // namespace fv::printing
