#pragma once
// The lines of the order slip ("COMANDA DE CONFERENCIA") with their tags, as the POS
// printer's buffer takes them.
#include "platform/db/Connection.h"
#include "platform/pos/PosConfig.h"
#include "platform/text/Format.h"
#include "printing/Money.h"

#include <string>
#include <string_view>
#include <vector>

namespace fv::printing {

// The slip of the order pedidoAtual, columns wide; the model "ppEscVox" gets a partial
// cut after the full one. Database errors end it, except the payment form's.
std::vector<std::string> buildSlip(db::Connection& connection, std::string_view pedidoAtual,
                                   int columns, pos::Modelo model, const DateTime& now);

// Quantity, " x ", unit price and subtotal right-aligned in 9, 10 and 26 characters; a
// field longer than its room pushes the rest to the right.
std::string amountsLine(std::string_view quantity, std::string_view unitPrice,
                        std::string_view subtotal);
// label, dots, value: the value ends at column `columns` (no dots when it cannot).
std::string totalLine(std::string_view label, Money value, int columns);

} // namespace fv::printing
