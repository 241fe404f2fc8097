#include "platform/db/Query.h"
#include "platform/report/Geometry.h"
#include "printing/CutTexts.h"
#include "printing/DeliveryOrderBlocks.h"
#include "printing/ImprimirOrcamento.h"
#include "printing/ImprimirPedidoEntrega.h"
#include "printing/PagePrinter.h"
#include "printing/PrintDispatch.h"

namespace fv::printing {

int TipoImpForcaVenda(db::Connection& conexao) {
  db::Query qryParamGerais(conexao, "qryParamGerais");
  qryParamGerais.setSql({"select * from paramgerais"});
  qryParamGerais.open();
  if (qryParamGerais.recordCount() == 0) return 0;
  return static_cast<int>(qryParamGerais.number("TipoImpForcaVenda"));
}

namespace {

bool layOut(AppContext& ctx, Layout layout, const std::string& PedidoAtual,
            const PrintChoices& escolhas, double vlliquido, report::PrinterMode mode,
            report::Document& documento) {
  const DateTime agora = ctx.clock.now();
  switch (layout) {
  case Layout::PedidoEntrega:
    return ImprimirPedidoEntrega(ctx.conexao, PedidoAtual, escolhas.imprimirPedido, agora,
                                 documento);
  case Layout::PedidoEntregaContinuo:
    ImprimirPedidoEntregaContinuo(ctx.conexao, PedidoAtual, agora, documento,
                                  mode == report::PrinterMode::Graphic
                                      ? report::readableGraphicRows(deliveryOrderSetup(1))
                                      : 0);
    return true;
  case Layout::Orcamento:
    ImprimirOrcamento(ctx.conexao, PedidoAtual, vlliquido, agora, documento);
    return true;
  }
  return false;
}

} // namespace

bool layOutOrder(AppContext& ctx, Layout layout, const std::string& PedidoAtual,
                 const PrintChoices& escolhas, double vlliquido, report::PrinterMode mode,
                 report::Document& documento) {
  if (!layOut(ctx, layout, PedidoAtual, escolhas, vlliquido, mode, documento)) return false;
  logCutTexts(ctx, documento);
  return true;
}

PagePrinter printerFor(const AppContext& ctx, Layout layout, const PrintChoices& escolhas) {
  if (layout == Layout::Orcamento)
    return choosePagePrinter(ctx.settings, report::TextKeywords::Quote,
                             report::PrinterMode::EpsonText);
  return choosePagePrinter(ctx.settings, report::TextKeywords::Other,
                           escolhas.tpImpressora ? report::PrinterMode::Graphic
                                                 : report::PrinterMode::EpsonText);
}

namespace {

double orderNetValue(db::Connection& conexao, const std::string& numped) {
  db::Query q(conexao, "qryEu");
  q.setSql({"select vlliquido from pedido where numped=" + db::sqlNumber(numped)});
  q.open();
  return q.recordCount() == 0 ? 0 : q.number("vlliquido");
}

} // namespace

void layOutOrderByNumber(AppContext& ctx, Layout layout, const std::string& numped,
                         report::PrinterMode mode, report::Document& documento) {
  PrintChoices escolhas;
  escolhas.imprimirPedido = true;
  const double vlliquido = layout == Layout::Orcamento ? orderNetValue(ctx.conexao, numped) : 0;
  layOutOrder(ctx, layout, numped, escolhas, vlliquido, mode, documento);
}

} // namespace fv::printing
