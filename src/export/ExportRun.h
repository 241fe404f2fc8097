#pragma once
#include "app/AppContext.h"
#include "export/CaixasExportacao.h"

namespace fv {

// The export run (btnExportacao's click): writes the exchange file ForcaVenda.TXT in the
// send folder with the record types whose boxes are checked. Throws on failure with a
// text that names the writer and the row it was on.
void ExecutarExportacao(AppContext& ctx, const SelecaoExportacao& selecao);

} // namespace fv
