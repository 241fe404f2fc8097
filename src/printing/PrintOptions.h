#pragma once
// The two print options of the import tab, kept in "C:\Quelbra\ForcaVenda.ini", section
// "CONFIGURACAO": "Imprime" (cbImprimir "Imprimir Pedido") and "TpImpressora"
// (cbTipoImpressora "Impressora Jato de Tinta/Laser"), booleans written as 1/0. Every face
// reads them: the window for its check boxes, the command line and the daemon for the
// import's printing step.
#include <filesystem>

namespace fv::printing {

struct PrintOptions {
  bool imprime = false;
  bool tpImpressora = false;
};

std::filesystem::path printOptionsFile(const std::filesystem::path& driveC);
// Missing file or keys read as false; reading never writes.
PrintOptions LerOpcoesImpressao(const std::filesystem::path& driveC);
// Writes both keys. Throws std::runtime_error when the file cannot be written.
void writePrintOptions(const std::filesystem::path& driveC, const PrintOptions& options);

} // namespace fv::printing
