#include "platform/text/Cp1252.h"
#include "platform/text/TextRoutines.h"
#include "printing/PagePrinter.h"
#include "printing/PrintDispatch.h"
#include "printing/PrintSlip.h"

namespace fv::printing {

namespace {

Message noOrder(const char* text) {
  return Message{cp1252(text), cp1252("Atenção"), MessageIcon::Error, MessageButtons::Ok};
}

} // namespace

std::optional<PedidoSolicitado> pedidoParaImprimir(AppContext& ctx, const db::Query& qryLista) {
  if (!qryLista.active()) return std::nullopt;
  if (qryLista.recordCount() == 0) {
    ctx.ui().ask(noOrder("Não há pedido a ser impresso"));
    return std::nullopt;
  }
  PedidoSolicitado pedido{SomenteDigitos(qryLista.text("numped")), qryLista.number("vlliquido")};
  if (pedido.numped.find_first_not_of('0') == std::string::npos) {
    ctx.ui().ask(noOrder("Não há pedido a ser impresso!!!"));
    return std::nullopt;
  }
  return pedido;
}

void ImprimirPedidoSolicitado(AppContext& ctx, const PedidoSolicitado& pedido, DocumentFace& face,
                              const PrintChoices& escolhas) {
  const std::string& PedidoAtual = pedido.numped;
  const int tipo = TipoImpForcaVenda(ctx.conexao);
  if (tipo == 4) {
    printSlip(ctx, PedidoAtual);
    face.beep();
    return;
  }
  if (tipo < 1 || tipo > 3) return;
  const auto layout = static_cast<Layout>(tipo);
  const double vlliquido = layout == Layout::Orcamento ? pedido.vlliquido : 0;
  const PagePrinter printer = printerFor(ctx, layout, escolhas);
  report::Document documento;
  if (layOutOrder(ctx, layout, PedidoAtual, escolhas, vlliquido, printer.mode, documento))
    face.preview(documento, printer);
}

void ImprimirDocumento(AppContext& ctx, db::Query& qryLista, DocumentFace& face,
                       const PrintChoices& escolhas) {
  if (const auto pedido = pedidoParaImprimir(ctx, qryLista))
    ImprimirPedidoSolicitado(ctx, *pedido, face, escolhas);
}

} // namespace fv::printing
