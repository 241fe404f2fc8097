#pragma once
// Reads the fields of one record line by name, each once: its text, or what a conversion
// makes of it, as a Checked value that holds the error instead when the record is too short
// for the field or the conversion refuses its text.
#include "import/Checked.h"
#include "import/OrderFileLayout.h"
#include "import/OrderRecord.h"

#include <string>
#include <string_view>

namespace fv::importacao {

template <const RecordLayout& Layout> class FieldReader {
public:
  explicit FieldReader(std::string_view line) : record_(splitFields(line)) {}

  // The field as written; throws FieldIndexError when the record is too short for it.
  const std::string& at(FieldOf<Layout> f) const { return record_[f.position]; }

  Checked<std::string> text(FieldOf<Layout> f) const {
    return read(f, [](const std::string& t) { return t; });
  }

  // What `convert` makes of the field.
  template <class Convert> auto read(FieldOf<Layout> f, Convert convert) const {
    return checkedValue([&] { return convert(at(f)); });
  }

private:
  Record record_;
};

} // namespace fv::importacao
