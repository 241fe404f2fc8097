#pragma once
// The records of an order file, each line split and read once, grouped into the units the
// import writes whole: an order (its header and the records after it, up to the next
// header) or the records before the file's first header.
#include "import/CustomerRecord.h"
#include "import/HeaderRecord.h"
#include "import/ItemRecord.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace fv::importacao {

// One line and its record: nothing for a tag the import does not read ("14", the end
// marker, any other).
struct FileRecord {
  std::string_view line;
  std::string tag;
  std::variant<std::monostate, CustomerRecord, HeaderRecord, ItemRecord> record;
};

struct OrderUnit {
  size_t firstLine = 0;            // index of its first line in the file
  std::vector<FileRecord> records; // one a line, in file order
};

std::vector<OrderUnit> readOrderUnits(const std::vector<std::string_view>& lines);

} // namespace fv::importacao
