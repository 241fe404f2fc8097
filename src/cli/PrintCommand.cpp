/*
 * Runs the print and report commands: a document is laid out for a printer mode, then sent to a
 * page printer or written to the file named by the output. The print command picks its path from
 * the print type, taken from the command or the ERP. Type 4 prints a slip, types 1 to 3 pick a
 * layout, and any other type fails.
 */
#include "cli/Runs.h"
#include "cli/StderrLines.h"
#include "platform/text/Cp1252.h"
#include "platform/text/ErrorText.h"
#include "printing/CutTexts.h"
#include "printing/PagePrinter.h"
#include "printing/PrintDispatch.h"
#include "printing/PrintOptions.h"
#include "printing/PrintSlip.h"
#include "review/RelatorioDiferencas.h"

namespace fv::cli {

namespace {

// The document goes to the file asked for, else to the printer the window would use.
void deliver(printing::DocumentFace& face, const report::Document& documento,
             const printing::PagePrinter& printer, const std::string& output) {
  if (output.empty())
    face.print(documento, printer);
  else
    printing::writeDocument(face, documento, output);
}

// The mode a file is laid out for: the PDF's pages are graphic, the printer's bytes text;
// the placement list shows what the page printer would get by the inkjet/laser option.
report::PrinterMode outputMode(const std::string& output, const printing::PrintChoices& escolhas) {
  printing::FileOutput kind;
  // A recognised file kind other than the placement list fixes the mode: PDF is graphic, any other
  // kind is text. An unrecognised output or the placement list falls back to the inkjet/laser
  // option.
  if (printing::fileOutputFor(output, kind) && kind != printing::FileOutput::PlacementList)
    return kind == printing::FileOutput::Pdf ? report::PrinterMode::Graphic
                                             : report::PrinterMode::EpsonText;
  return escolhas.tpImpressora ? report::PrinterMode::Graphic : report::PrinterMode::EpsonText;
}

int failed(std::ostream& err, const char* what, const std::exception& e) {
  stderrLine(err, std::string(what) + " falhou: " + toUtf8(escapeControls(e.what())));
  return kFailure;
}

} // namespace

int runPrint(AppContext& ctx, const Command& command, printing::DocumentFace& face,
             std::ostream& err) {
  try {
    // A type given on the command line overrides the ERP's type.
    const int tipo = command.printType.value_or(printing::TipoImpForcaVenda(ctx.conexao));
    if (tipo == 4) {
      std::optional<std::filesystem::path> output;
      if (!command.output.empty()) output = command.output;
      printing::printSlip(ctx, command.numped, output);
      return kSuccess;
    }
    if (tipo < 1 || tipo > 3) {
      stderrLine(err, "o tipo de impressão do ERP (TipoImpForcaVenda " + std::to_string(tipo) +
                          ") não imprime documento; informe --type");
      return kFailure;
    }
    // Types 1 to 3 become Layout values by a plain cast, so the enum's values must match these
    // numbers.
    const auto layout = static_cast<printing::Layout>(tipo);
    printing::PrintChoices escolhas;
    escolhas.tpImpressora = printing::LerOpcoesImpressao(ctx.settings.driveC).tpImpressora;
    // With an output file no printer is chosen: an empty PagePrinter only carries the mode the
    // file needs.
    const printing::PagePrinter printer =
        command.output.empty() ? printing::printerFor(ctx, layout, escolhas)
                               : printing::PagePrinter{{}, outputMode(command.output, escolhas)};
    report::Document documento;
    // The layout uses printer.mode, so the document is built for the same mode it is delivered in.
    printing::layOutOrderByNumber(ctx, layout, command.numped, printer.mode, documento);
    deliver(face, documento, printer, command.output);
    return kSuccess;
  } catch (const std::exception& e) {
    return failed(err, "a impressão", e);
  }
}

int runReport(AppContext& ctx, const Command& command, printing::DocumentFace& face,
              std::ostream& err) {
  try {
    review::OrderFilter filtro;
    filtro.d1 = command.from;
    filtro.d2 = command.to;
    filtro.somentePedidos = command.onlyOrders;
    review::OrderList lista(ctx.conexao);
    report::Document documento;
    review::RelatorioDiferencas(ctx.conexao, lista, filtro, ctx.clock.now(), documento);
    printing::logCutTexts(ctx, documento);
    // On a printer, the report uses the page printer chosen for the Other keyword in Epson text
    // mode. To a file, it gets a default PagePrinter.
    deliver(face, documento,
            command.output.empty()
                ? printing::choosePagePrinter(ctx.settings, report::TextKeywords::Other,
                                              report::PrinterMode::EpsonText)
                : printing::PagePrinter{},
            command.output);
    return kSuccess;
  } catch (const std::exception& e) {
    return failed(err, "o relatório", e);
  }
}

} // namespace fv::cli
