#pragma once
// The choice among the documents by the ERP's print type (paramgerais.TipoImpForcaVenda):
// on request for the order selected in the list, and for the orders of an import run.
#include "app/AppContext.h"
#include "platform/db/Query.h"
#include "platform/report/Document.h"
#include "printing/DocumentFace.h"

#include <optional>
#include <string>
#include <vector>

namespace fv::printing {

// TipoImpForcaVenda as an integer; 0 when paramgerais has no row or the value is null.
int TipoImpForcaVenda(db::Connection& conexao);

// The page documents: print types 1, 2 and 3.
enum class Layout { PedidoEntrega = 1, PedidoEntregaContinuo = 2, Orcamento = 3 };

// The print options of the import tab.
struct PrintChoices {
  bool imprimirPedido = false; // cbImprimir "Imprimir Pedido"
  bool tpImpressora = false;   // cbTipoImpressora "Impressora Jato de Tinta/Laser"
};

// Lays out the order PedidoAtual in documento and closes it, for a printer in the given
// mode; false when the layout prints nothing (the paged delivery order while "Imprimir
// Pedido" is off). vlliquido is the quote's net total. In graphic mode a continuous
// delivery order too long to be read on one page goes on several (ImprimirPedidoEntrega.h).
// A text wider than the line, which prints cut, is written to the log.
bool layOutOrder(AppContext& ctx, Layout layout, const std::string& PedidoAtual,
                 const PrintChoices& escolhas, double vlliquido, report::PrinterMode mode,
                 report::Document& documento);

// The page printer of a layout: the delivery orders print in graphic mode with the
// inkjet/laser option, the quote in text mode, unless the printer's name says otherwise.
PagePrinter printerFor(const AppContext& ctx, Layout layout, const PrintChoices& escolhas);

// An order asked for by its number, without the order list (the print command): the paged
// delivery order prints whatever "Imprimir Pedido" says, and the quote takes its net value
// from pedido (0 when the order is absent).
void layOutOrderByNumber(AppContext& ctx, Layout layout, const std::string& numped,
                         report::PrinterMode mode, report::Document& documento);

// The order a print request is for, as the list's current row gave it.
struct PedidoSolicitado {
  std::string numped;   // its digits
  double vlliquido = 0; // the quote's net total
};

// Steps 1 to 4 of "Imprimir [F3]": the order of qryLista's current row. None when the list
// is closed (silently), empty or on an order numbered 0 (the box is asked through the face).
std::optional<PedidoSolicitado> pedidoParaImprimir(AppContext& ctx, const db::Query& qryLista);

// Steps 5 and 6: PedidoAtual := the order; its layout by the print type, shown in the
// preview; type 4 prints the slip and beeps; any other type prints nothing. Errors reach
// the caller. The window lays out on a thread of its own and previews afterwards.
void ImprimirPedidoSolicitado(AppContext& ctx, const PedidoSolicitado& pedido, DocumentFace& face,
                              const PrintChoices& escolhas);

// "Imprimir [F3]": both of the above in turn.
void ImprimirDocumento(AppContext& ctx, db::Query& qryLista, DocumentFace& face,
                       const PrintChoices& escolhas);

// The printing step of an import run: each order of the run (`pedidos`, in file order),
// printed directly; documents only while the session's PedidoNovoNaSessao is "S". A document
// that fails is written to the log and skipped; a slip that fails ends the slips of the
// run, also in the log. Neither stops the run.
void ImprimirPedidosImportados(AppContext& ctx, DocumentFace& face, const PrintChoices& escolhas,
                               bool somenteAuditoria, const std::vector<std::string>& pedidos,
                               const std::string& PedidoNovoNaSessao);

} // namespace fv::printing
