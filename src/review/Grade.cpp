#include "review/Grade.h"

#include "platform/text/Format.h"

namespace fv::review {

std::string TextoCelula(const db::Query& query, const ColunaGrade& coluna) {
  int i = query.fieldIndex(coluna.campo);
  if (!coluna.formato) return query.text(i);
  // A display format shows nothing for a null value.
  if (query.isNull(i)) return {};
  return FormatFloat(coluna.formato, query.number(i));
}

std::string TextoCelula(db::Query& query, int64_t recNo, const ColunaGrade& coluna) {
  LinhaTemporaria linha(query, recNo);
  return TextoCelula(query, coluna);
}

} // namespace fv::review
