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

std::string sampleOrderFile(int firstId, int orders, int items) {
  std::string file;
  for (int n = 0; n < orders; ++n) {
    const std::string id = std::to_string(firstId + n);
    file += "16|" + id + "||1|2||1|10|12.345.678/0001-90|3|5||1001|||2024-05-17 14:32:10|" +
            "63.00|63.00|1|||obs||||1|||-23.5|-46.6|\r\n";
    for (int i = 0; i < items; ++i)
      file += "17|" + id + "|10" + std::to_string(i) + "||0||21.00|10.50|10.50|2|\r\n";
  }
  return file + "|FIM|\r\n";
}

} // namespace fvtest
