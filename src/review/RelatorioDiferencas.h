#pragma once
// The differences report: the received orders of the current search whose ERP order now
// has another net value, or no longer exists, with totals. 96 columns at 12 cpi.
#include "platform/db/Connection.h"
#include "platform/report/Document.h"
#include "review/OrderList.h"

namespace fv::review {

// Runs the search of the order list with filtro (so the report covers what the lists
// show), then lays out the report, printed at `agora`, in documento and closes it.
void RelatorioDiferencas(db::Connection& conexao, OrderList& lista, const OrderFilter& filtro,
                         const DateTime& agora, report::Document& documento);

// Rows 1 to 5 of a page of the report.
void CabecalhoDiferencas(report::Document& documento, const OrderFilter& filtro,
                         const DateTime& agora, int pagina);

} // namespace fv::review
