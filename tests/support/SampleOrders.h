#pragma once
// Order files the daemon and the soak-like tests feed the import with, and the ERP rows
// they need: seller 5, customer 10, products 100 to 102 with plenty of stock.
#include <string>

namespace fvtest {

// Seller, customer, products and parameters for the orders below.
extern const char* const kSampleOrderSeed;

// An order file of `orders` orders with tablet ids from `firstId` on, each with `items`
// items (at most 3), ending with the end marker.
std::string sampleOrderFile(int firstId, int orders, int items = 3);

} // namespace fvtest
