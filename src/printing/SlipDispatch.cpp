#include "printing/SlipDispatch.h"

#include "platform/text/Cp1252.h"

#include <stdexcept>

namespace fv::printing {

// This build has no POS printer support: print type 4 fails with a message that says so.
void ImprimirComanda(AppContext&, const std::string& numped, std::optional<std::filesystem::path>) {
  throw std::runtime_error(cp1252("Cupom do pedido ") + numped +
                           cp1252(": esta compilação não traz a impressora de cupom."));
}

} // namespace fv::printing
