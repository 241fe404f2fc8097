#pragma once
// Order files the daemon and the soak-like tests feed the import with, and the ERP rows
// they need: seller 5, customer 10, products 100 to 102 with plenty of stock.
#include "support/OrderFileRecord.h"

#include <string>
#include <vector>

namespace fvtest {

// Seller, customer, products and parameters for the orders below.
extern const char* const kSampleOrderSeed;

// An order file of `orders` orders with tablet ids from `firstId` on, each with `items`
// items (at most 3), ending with the end marker.
std::string sampleOrderFile(int firstId, int orders, int items = 3);

// The lines of those orders, with `changes` over them: a sale of customer 10 and seller 5
// on 17/05/2024 at 14:32:10, totals 21.00 (the header `count` fields long, the tag
// included); an item of product 100, 2 at 10.50.
std::string sampleHeader(const std::string& tabletOrderId,
                         const std::vector<HeaderField>& changes = {},
                         size_t count = fv::importacao::kOrderHeaderLayout.fieldCount);
std::string sampleItem(const std::string& tabletOrderId,
                       const std::vector<ItemField>& changes = {});

} // namespace fvtest
