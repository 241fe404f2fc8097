#pragma once
// Money of the slip in fixed point: a 64-bit count of ten-thousandths.
#include <cstdint>
#include <string>

namespace fv::printing {

using Money = int64_t;
inline constexpr Money kMoneyScale = 10000;

// value x 10 000 rounded to the nearest integer, ties to even.
Money toMoney(double value);
// a x b kept to four decimals, ties to even.
Money multiply(Money a, Money b);
// "##,##0.00" with the system's separators.
std::string formatMoney(Money value);

} // namespace fv::printing
