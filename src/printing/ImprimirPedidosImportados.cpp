#include "platform/text/Cp1252.h"
#include "platform/text/TextRoutines.h"
#include "printing/PagePrinter.h"
#include "printing/PrintDispatch.h"
#include "printing/PrintSlip.h"

namespace fv::printing {

void ImprimirPedidosImportados(AppContext& ctx, DocumentFace& face, const PrintChoices& escolhas,
                               bool somenteAuditoria, const std::vector<std::string>& pedidos,
                               const std::string& PedidoNovoNaSessao) {
  bool vazio = true;
  for (const std::string& p : pedidos)
    if (!Trim(p).empty()) vazio = false;
  if (vazio || !escolhas.imprimirPedido) return;

  for (const std::string& linha : pedidos) {
    try {
      const int tipo = TipoImpForcaVenda(ctx.conexao);
      if (tipo == 4) {
        try {
          printSlip(ctx, linha);
        } catch (const RunInterrupted&) {
          throw;
        } catch (const std::exception& e) {
          // The POS printer is off or gone: the later slips would fail the same way.
          ctx.log(LogLevel::Error,
                  cp1252("Cupons não impressos a partir do pedido ") + linha + ": " + e.what());
          return;
        }
        continue;
      }
      if (PedidoNovoNaSessao != "S" || somenteAuditoria) continue;
      const Layout layout = tipo == 1 ? Layout::PedidoEntrega : Layout::PedidoEntregaContinuo;
      const PagePrinter printer = printerFor(ctx, layout, escolhas);
      report::Document documento;
      if (layOutOrder(ctx, layout, linha, escolhas, 0, printer.mode, documento))
        face.print(documento, printer);
    } catch (const RunInterrupted&) {
      throw;
    } catch (const std::exception& e) {
      ctx.log(LogLevel::Error, "Pedido " + linha + cp1252(" não impresso: ") + e.what());
    }
  }
}

} // namespace fv::printing
