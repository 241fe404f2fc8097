#include "import/OrderUnit.h"

#include "import/OrderFileLayout.h"

namespace fv::importacao {

namespace {

FileRecord readRecord(std::string_view line) {
  FileRecord r{line, std::string(line.substr(0, line.find('|'))), {}};
  if (r.tag == kCustomerLayout.tag)
    r.record = readCustomer(line);
  else if (r.tag == kOrderHeaderLayout.tag)
    r.record = readHeader(line);
  else if (r.tag == kOrderItemLayout.tag)
    r.record = readItem(line);
  return r;
}

} // namespace

std::vector<OrderUnit> readOrderUnits(const std::vector<std::string_view>& lines) {
  std::vector<OrderUnit> units;
  for (size_t i = 0; i < lines.size(); ++i) {
    FileRecord r = readRecord(lines[i]);
    if (units.empty() || std::holds_alternative<HeaderRecord>(r.record)) units.push_back({i, {}});
    units.back().records.push_back(std::move(r));
  }
  return units;
}

} // namespace fv::importacao
