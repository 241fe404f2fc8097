#pragma once
// The export check boxes: one per record type, in the order the run calls the writers.
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace fv {

struct ExportBox {
  const char* tag;     // "01" .. "28"
  const char* nome;    // the check box: "cb01", "cbx16", ...
  const char* legenda; // its caption (UTF-8 source text)
  bool marcadaAoIniciar;
  bool habilitada;
};

// In run order (which is tag order).
const std::vector<ExportBox>& exportBoxes();
const ExportBox* exportBoxByTag(std::string_view tag);

// Which boxes are checked.
class ExportSelection {
public:
  static ExportSelection inicial(); // the start states
  static ExportSelection nenhuma();
  bool marcada(std::string_view tag) const { return marcadas_.count(std::string(tag)) > 0; }
  void marcar(std::string_view tag, bool marcada);

private:
  std::set<std::string> marcadas_;
};

} // namespace fv
