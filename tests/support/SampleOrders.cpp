#include "support/SampleOrders.h"

namespace fvtest {

const char* const kSampleOrderSeed = R"(
INSERT INTO paramgerais (BloquearForcaVendas) VALUES ('N');
INSERT INTO cadparametos (verestoque) VALUES ('N');
INSERT INTO cadfunc (codfunc, nome, tipovendedor) VALUES (5, 'ANA', 'I');
INSERT INTO cadcliente (codcli, cliente, cnpj) VALUES (10, 'MERCADO', '12.345.678/0001-90');
INSERT INTO cadprod (codprod, descricao, qtestoque, punit, pcusto, percomis) VALUES
  (100, 'ARROZ', 100000000, 10.5, 6, 5), (101, 'FEIJAO', 100000000, 10.5, 6, 5),
  (102, 'CAFE', 100000000, 10.5, 6, 5);
)";

std::string sampleHeader(const std::string& tabletOrderId, const std::vector<HeaderField>& changes,
                         size_t count) {
  std::vector<HeaderField> fields = {{"tabletOrderId", tabletOrderId},
                                     {"currency", "1"},
                                     {"paymentForm", "2"},
                                     {"branch", "1"},
                                     {"customerCode", "10"},
                                     {"taxId", "12.345.678/0001-90"},
                                     {"priceTable", "3"},
                                     {"seller", "5"},
                                     {"tabletOrderNumber", "1001"},
                                     {"dateTime", "2024-05-17 14:32:10"},
                                     {"total", "21.00"},
                                     {"netTotal", "21.00"},
                                     {"itemCount", "1"},
                                     {"observation", "obs"},
                                     {"orderType", "1"},
                                     {"latitude", "-23.5"},
                                     {"longitude", "-46.6"}};
  fields.insert(fields.end(), changes.begin(), changes.end());
  return record(fields, count);
}

std::string sampleItem(const std::string& tabletOrderId, const std::vector<ItemField>& changes) {
  std::vector<ItemField> fields = {{"tabletOrderId", tabletOrderId},
                                   {"product", "100"},
                                   {"discountPercent", "0"},
                                   {"lineValue", "21.00"},
                                   {"baseValue", "10.50"},
                                   {"unitPrice", "10.50"},
                                   {"quantity", "2"}};
  fields.insert(fields.end(), changes.begin(), changes.end());
  return record(fields);
}

std::string sampleOrderFile(int firstId, int orders, int items) {
  std::string file;
  for (int n = 0; n < orders; ++n) {
    const std::string id = std::to_string(firstId + n);
    file += sampleHeader(id, {{"total", "63.00"}, {"netTotal", "63.00"}}) + "\r\n";
    for (int i = 0; i < items; ++i)
      file += sampleItem(id, {{"product", "10" + std::to_string(i)}}) + "\r\n";
  }
  return file + "|FIM|\r\n";
}

} // namespace fvtest
