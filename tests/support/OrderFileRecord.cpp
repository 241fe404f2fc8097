#include "support/OrderFileRecord.h"

namespace fvtest {

std::string registro(const std::string& tag, size_t count, const std::map<int, std::string>& v) {
  std::string linha = tag;
  for (size_t i = 1; i < count; ++i) {
    auto it = v.find(static_cast<int>(i));
    linha += "|" + (it == v.end() ? std::string() : it->second);
  }
  return linha + "|";
}

} // namespace fvtest
