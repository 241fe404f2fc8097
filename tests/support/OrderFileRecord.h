#pragma once
// Order-file lines for tests, built from the field names the import reads them by.
#include "import/OrderFileLayout.h"

#include <cstddef>
#include <string>
#include <vector>

namespace fvtest {

// A field of one record type and its text: {"quantity", "2"}.
template <const fv::importacao::RecordLayout& Layout> struct FieldText {
  fv::importacao::FieldOf<Layout> field;
  std::string text;
};

using HeaderField = FieldText<fv::importacao::kOrderHeaderLayout>;
using ItemField = FieldText<fv::importacao::kOrderItemLayout>;
using CustomerField = FieldText<fv::importacao::kCustomerLayout>;

// The texts of a record's fields, the tag first, each followed by "|".
std::string joinRecord(std::vector<std::string> texts);

// A record of its type with the given fields set (a later text of a field over an earlier
// one) and every other one empty: as long as the type asks for, or `count` fields (the tag
// included), the fields from `count` on left out.
template <const fv::importacao::RecordLayout& Layout>
std::string record(const std::vector<FieldText<Layout>>& fields, size_t count = Layout.fieldCount) {
  std::vector<std::string> texts(count);
  texts[0] = std::string(Layout.tag);
  for (const auto& f : fields)
    if (f.field.position < count) texts[f.field.position] = f.text;
  return joinRecord(std::move(texts));
}

} // namespace fvtest
