#include "printing/Money.h"

#include "platform/text/Format.h"

#include <cmath>

namespace fv::printing {

Money toMoney(double value) {
  // nearbyint rounds in the current mode, which is to nearest, ties to even.
  return static_cast<Money>(std::nearbyint(value * kMoneyScale));
}

Money multiply(Money a, Money b) {
  __int128 p = static_cast<__int128>(a) * b;
  __int128 q = p / kMoneyScale, r = p % kMoneyScale;
  __int128 twice = 2 * (r < 0 ? -r : r);
  if (twice > kMoneyScale || (twice == kMoneyScale && (q % 2 != 0))) q += p < 0 ? -1 : 1;
  return static_cast<Money>(q);
}

std::string formatMoney(Money value) {
  return FormatFloat("##,##0.00", static_cast<double>(value) / kMoneyScale);
}

} // namespace fv::printing
