#include "review/GridColumns.h"

#include "platform/text/Format.h"

namespace fv::review {

std::string cellText(const db::Query& query, const GridColumn& coluna) {
  int i = query.fieldIndex(coluna.campo);
  if (!coluna.formato) return query.text(i);
  // A display format shows nothing for a null value.
  if (query.isNull(i)) return {};
  return FormatFloat(coluna.formato, query.number(i));
}

std::string cellText(db::Query& query, int64_t recNo, const GridColumn& coluna) {
  TempLine linha(query, recNo);
  return cellText(query, coluna);
}

} // namespace fv::review
