#pragma once
#include "app/AppContext.h"

namespace fv {

struct OpcoesImportacao {
  bool somenteAuditoria = false; // chkAuditoria "Somente Auditoria"
  bool imprimir = false;         // cbImprimir "Imprimir Pedido"
};

// The import run (btnImportacao's click): imports the pending order files of the import
// folder. Throws on failure with a text that names the file, line and record.
void ExecutarImportacao(AppContext& ctx, const OpcoesImportacao& opcoes);

} // namespace fv
