#include "export/ExportRun.h"

#include <stdexcept>

namespace fv {

void ExecutarExportacao(AppContext&, const SelecaoExportacao&) {
  throw std::runtime_error("the export run is not available in this version");
}

} // namespace fv
