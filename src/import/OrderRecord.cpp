#include "import/OrderRecord.h"

namespace fv::importacao {

std::vector<std::string> splitFields(std::string_view linha) {
  std::vector<std::string> campos;
  size_t start = 0;
  for (;;) {
    size_t bar = linha.find('|', start);
    if (bar == std::string_view::npos) {
      // What follows the last "|" is a field unless it is empty.
      if (start < linha.size() || campos.empty()) campos.emplace_back(linha.substr(start));
      break;
    }
    campos.emplace_back(linha.substr(start, bar - start));
    start = bar + 1;
  }
  return campos;
}

const std::string& Record::operator[](size_t i) const {
  if (i < campos_.size()) return campos_[i];
  throw FieldIndexError("List index out of bounds (" + std::to_string(i) + "): o registro " +
                        tag() + " tem " + std::to_string(campos_.size()) +
                        " campos, falta o campo " + std::to_string(i));
}

const std::string& Record::tag() const {
  static const std::string vazio;
  return campos_.empty() ? vazio : campos_[0];
}

} // namespace fv::importacao
