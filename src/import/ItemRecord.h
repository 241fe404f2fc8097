#pragma once
// Order item record "17", read once: its numbers parsed and scaled, and the texts its
// statements write.
#include "import/Checked.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace fv::importacao {

struct ItemRecord {
  Checked<std::string> tabletOrderId;   // 1 as written: its header's
  Checked<std::string> IdItemOrdivo;    // 1 with a point for a comma, as the item rows keep it
  Checked<std::string> codprod;         // 2, an integer
  Checked<long double> discountPercent; // 4
  Checked<std::string> lineValue;       // 6 with a point for a comma: the tablet's vlliq
  Checked<long double> baseValue;       // 7 (V0)
  Checked<double> ValorBase;            // 7 with "0" in front, 0 when that does not read
  Checked<int64_t> unitPrice;           // 8 scaled by 10 000 (P)
  Checked<std::string> punit;           // 8, a plain number with a point
  Checked<int64_t> quantity;            // 9 scaled by 10 000 (Q)
  Checked<std::string> quantityText;    // 9 with a point for a comma: the tablet's qt
  Checked<double> auditQuantity;        // 9 with "0" in front, 1 when that does not read
};

ItemRecord readItem(std::string_view line);

} // namespace fv::importacao
