#include "import/HeaderRecord.h"

#include "import/FieldReader.h"
#include "import/Numbers.h"
#include "import/Operations.h"
#include "platform/db/Connection.h"
#include "platform/text/TextRoutines.h"

namespace fv::importacao {

namespace {

// The date the field starts with, "yyyy-mm-dd" or any separators, as "yyyymmdd".
std::string orderDate(const std::string& field) {
  return RemoverSeparadores(field).substr(0, 8);
}

} // namespace

HeaderRecord readHeader(std::string_view line) {
  const FieldReader<kOrderHeaderLayout> f(line);
  HeaderRecord h;
  h.tabletOrderId = f.text("tabletOrderId");
  h.tabletOrderIdDigits = f.read("tabletOrderId", SomenteDigitos);
  h.currencyDigits = f.read("currency", SomenteDigitos);
  h.paymentFormDigits = f.read("paymentForm", SomenteDigitos);
  h.branch = f.text("branch");
  h.customerCode = f.text("customerCode");
  h.customerCodeInteger = f.read("customerCode", db::sqlInteger);
  h.customerCodeDigits = f.read("customerCode", SomenteDigitos);
  h.taxId = f.text("taxId");
  h.priceTable = f.text("priceTable");
  h.priceTableDigits = f.read("priceTable", SomenteDigitos);
  h.seller = f.read("seller", plainNumber);
  h.sellerDigits = f.read("seller", SomenteDigitos);
  h.tabletOrderNumber = f.read("tabletOrderNumber", plainNumber);
  h.tabletOrderNumberDigits = f.read("tabletOrderNumber", SomenteDigitos);
  h.orderTime = f.read("dateTime", HoraPedido);
  h.orderDate = f.read("dateTime", orderDate);
  h.total = f.read("total", plainNumber);
  h.netTotal = f.read("netTotal", VirgulaParaPonto);
  h.netTotalNumber = f.read("netTotal", plainNumber);
  h.itemCount = f.read("itemCount", VirgulaParaPonto);
  h.itemCountDigits = f.read("itemCount", SomenteDigitos);
  h.observation = f.read("observation", LimparTexto);
  h.orderType = f.read("orderType", TipoPedido);
  h.latitude = f.text("latitude");
  h.longitude = f.text("longitude");
  return h;
}

} // namespace fv::importacao
