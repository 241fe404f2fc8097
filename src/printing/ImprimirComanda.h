#pragma once
// The order slip on the POS printer: activates the printer when it is not active (which
// saves its settings), reads the settings file again, builds the slip of the order
// pedidoAtual and prints it. Errors are not caught: they end the slip and reach the
// caller (the printer not ready, a database error).
#include "platform/db/Connection.h"
#include "platform/text/Format.h"
#include "printing/SlipPrinter.h"

#include <string>

namespace fv::printing {

void ImprimirComanda(db::Connection& connection, const std::string& PedidoAtual,
                     SlipPrinter& printer, const DateTime& now);

} // namespace fv::printing
