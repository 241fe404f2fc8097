#include "import/ImportRun.h"

#include <stdexcept>

namespace fv {

void ExecutarImportacao(AppContext&, const OpcoesImportacao&) {
  throw std::runtime_error("the import run is not available in this version");
}

} // namespace fv
