#pragma once
// The parts both delivery orders ("Pedido Entrega", 136 columns at 17 cpi) print the
// same way; each layout gives their rows.
#include "platform/report/Document.h"
#include "printing/ConsultaPedidoImpressao.h"

#include <string>

namespace fv::printing {

report::PageSetup deliveryOrderSetup(int rows);

// Name, address, city and phone centred on column 68, then a separator: four rows.
void deliveryCompanyHeader(report::Document& d, const CompanyData& empresa, int firstRow);
// Customer rows a to e.
void deliveryCustomerBlock(report::Document& d, const PrintedOrder& o, int firstRow);
// "Número: ... Prev. Entrega: ..."
std::string deliveryOrderLine(const PrintedOrder& o);
void deliveryColumnHeads(report::Document& d, int row);
void deliveryItem(report::Document& d, int row, int sequence, const PrintedItem& item);
// The first 80 characters of the description and dots up to 85 characters.
std::string dottedDescription(const std::string& descricao);

} // namespace fv::printing
