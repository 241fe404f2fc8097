#include "support/OrderFileRecord.h"

namespace fvtest {

std::string joinRecord(std::vector<std::string> texts) {
  std::string line;
  for (const auto& t : texts)
    line += t + "|";
  return line;
}

} // namespace fvtest
