#pragma once
// The delivery orders: on fixed pages of 66 rows (41 items a page) and on one continuous
// page as long as the order.
#include "platform/db/Connection.h"
#include "platform/report/Document.h"
#include "platform/text/Format.h"
#include "printing/HeaderLookups.h"

#include <string>
#include <string_view>

namespace fv::printing {

// Lays out the order PedidoAtual, printed at `agora`, on fixed pages in documento and
// closes it. Returns false, laying out nothing, when "Imprimir Pedido" (imprimirPedido)
// is off.
bool ImprimirPedidoEntrega(db::Connection& conexao, std::string_view PedidoAtual,
                           bool imprimirPedido, const DateTime& agora, report::Document& documento);

// The page header of the paged delivery order, for page `pagina`.
void CabecalhoPedidoEntrega(db::Connection& conexao, const PageHeaderData& dados,
                            report::Document& documento, int pagina);

// Lays out the order PedidoAtual on one page of 7 rows more than its last item and closes
// the document. With maxPageRows, an order whose page would be longer goes on pages of
// that many rows instead, each under the header with its page number, broken as the paged
// order breaks them (graphic pages, where one long page would be drawn too small to
// read).
void ImprimirPedidoEntregaContinuo(db::Connection& conexao, std::string_view PedidoAtual,
                                   const DateTime& agora, report::Document& documento,
                                   int maxPageRows = 0);

// Rows the continuous page may take while it is laid out (its length is set at the end).
constexpr int kContinuousRowLimit = 9999;

} // namespace fv::printing
