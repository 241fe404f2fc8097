#pragma once
// Order header record "16", read once into the forms its statements write.
#include "import/Checked.h"

#include <string>
#include <string_view>

namespace fv::importacao {

struct HeaderRecord {
  Checked<std::string> tabletOrderId;       // 1 as written: IdItemOrdivo of pedido
  Checked<std::string> tabletOrderIdDigits; // 1, digits only: IdItemOrdivo of an audit-only copy
  Checked<std::string> currencyDigits;      // 3, digits only: CodMoeda
  Checked<std::string> paymentFormDigits;   // 4, digits only: CodForma
  Checked<std::string> branch;              // 6 as written: FilialAtual
  Checked<std::string> customerCode;        // 7 as written, "0" for a customer the ERP lacks
  Checked<std::string> customerCodeInteger; // 7 as an integer
  Checked<std::string> customerCodeDigits;  // 7, digits only
  Checked<std::string> taxId;               // 8 as written: CNPJ or CPF
  Checked<std::string> priceTable;          // 9 as written: codListaPreco
  Checked<std::string> priceTableDigits;    // 9, digits only: CodTab
  Checked<std::string> seller;              // 10, a plain number with a point: codusur
  Checked<std::string> sellerDigits;        // 10, digits only
  Checked<std::string> tabletOrderNumber;   // 12, a plain number with a point: NumPedExt
  Checked<std::string> tabletOrderNumberDigits; // 12, digits only
  Checked<std::string> orderTime;               // 15, its time as "hh:mm:ss": HrPedido
  Checked<std::string> orderDate;               // 15, its date as "yyyymmdd"
  Checked<std::string> total;                   // 16, a plain number with a point: vltotal
  Checked<std::string> netTotal;                // 17 with a point for a comma: vlliquido
  Checked<std::string> netTotalNumber;          // 17, a plain number with a point
  Checked<std::string> itemCount;               // 18 with a point for a comma: qtItens
  Checked<std::string> itemCountDigits;         // 18, digits only
  Checked<std::string> observation;             // 21 sanitised: obs2
  Checked<std::string> orderType;               // 25 as the type letter: TipoPedidoAtual
  Checked<std::string> latitude;                // 28 as written
  Checked<std::string> longitude;               // 29 as written
};

HeaderRecord readHeader(std::string_view line);

} // namespace fv::importacao
