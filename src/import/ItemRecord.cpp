#include "import/ItemRecord.h"

#include "import/FieldReader.h"
#include "import/Numbers.h"
#include "platform/db/Connection.h"
#include "platform/text/TextRoutines.h"

#include <optional>

namespace fv::importacao {

namespace {

// The value of a field that read, for the readings with "0" in front.
std::optional<long double> valueOf(const Checked<long double>& read) {
  return read.ok() ? std::optional(*read) : std::nullopt;
}

} // namespace

ItemRecord readItem(std::string_view line) {
  const FieldReader<kOrderItemLayout> f(line);
  ItemRecord i;
  i.tabletOrderId = f.text("tabletOrderId");
  i.IdItemOrdivo = f.read("tabletOrderId", VirgulaParaPonto);
  i.codprod = f.read("product", db::sqlInteger);
  i.discountPercent = f.read("discountPercent", LerNumero);
  i.lineValue = f.read("lineValue", VirgulaParaPonto);
  i.baseValue = f.read("baseValue", LerNumero);
  i.ValorBase = f.read("baseValue", [&](const std::string& text) {
    return zeroPrefixedNumber(text, valueOf(i.baseValue), 0);
  });
  const Checked<long double> price = f.read("unitPrice", LerNumero);
  i.unitPrice = price.then(Escalar);
  i.punit = f.read("unitPrice", plainNumber);
  const Checked<long double> quantity = f.read("quantity", LerNumero);
  i.quantity = quantity.then(Escalar);
  i.quantityText = f.read("quantity", VirgulaParaPonto);
  i.auditQuantity = f.read("quantity", [&](const std::string& text) {
    return zeroPrefixedNumber(text, valueOf(quantity), 1);
  });
  return i;
}

} // namespace fv::importacao
