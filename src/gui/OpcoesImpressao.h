#pragma once
// The two print options of the import tab, kept in "C:\Quelbra\ForcaVenda.ini", section
// "CONFIGURACAO": "Imprime" (cbImprimir "Imprimir Pedido") and "TpImpressora"
// (cbTipoImpressora "Impressora Jato de Tinta/Laser"), booleans written as 1/0.
#include <filesystem>

namespace fv::gui {

struct OpcoesImpressao {
  bool imprime = false;
  bool tpImpressora = false;
};

std::filesystem::path arquivoOpcoesImpressao();
// Missing file or keys read as false; reading never writes.
OpcoesImpressao LerOpcoesImpressao();
// Writes both keys. Throws std::runtime_error when the file cannot be written.
void GravarOpcoesImpressao(const OpcoesImpressao& opcoes);

} // namespace fv::gui
