#pragma once
// The current promotions of every product, read with one statement per derived price
// table instead of one per product: for each product the first row that the
// per-product statement would return (the lowest promotion code, which is the order of
// the promoted-product index it walks).
#include "platform/db/Query.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

namespace fv::exportacao {

class CurrentPromotions {
public:
  // Runs the statement on the query object (left open, as the writer's others are).
  void carregar(db::Query& q);
  // Positions 8 to 10 of a derived record, each with its "|": price with a point,
  // start and end dates "yyyymmdd"; "|||" for a product without a current promotion.
  // `produto` is the product code as the statement would take it (its digits).
  std::string_view campos(std::string_view produto) const;

private:
  std::unordered_map<int64_t, std::string> porProduto_;
};

} // namespace fv::exportacao
