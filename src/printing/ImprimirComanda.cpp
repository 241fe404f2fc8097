#include "printing/ImprimirComanda.h"

#include "printing/AtivarImpressora.h"
#include "printing/SlipLines.h"

namespace fv::printing {

void ImprimirComanda(db::Connection& connection, const std::string& PedidoAtual,
                     SlipPrinter& printer, const DateTime& now) {
  if (!printer.device.ativo()) AtivarImpressora(printer);
  printer.panel = LerConfigImpressora(printer.settingsFile, printer.device);
  int columns = printer.panel.columns;
  auto lines = buildSlip(connection, PedidoAtual, columns, printer.device.config.modelo, now);
  printer.device.buffer = std::move(lines);
  printer.device.imprimir();
}

} // namespace fv::printing
