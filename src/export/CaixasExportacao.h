#pragma once
// The export check boxes: one per record type, in the order the run calls the writers.
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace fv {

struct CaixaExportacao {
  const char* tag;     // "01" .. "28"
  const char* nome;    // the check box: "cb01", "cbx16", ...
  const char* legenda; // its caption (UTF-8 source text)
  bool marcadaAoIniciar;
  bool habilitada;
};

// In run order (which is tag order).
const std::vector<CaixaExportacao>& CaixasExportacao();
const CaixaExportacao* CaixaPorTag(std::string_view tag);

// Which boxes are checked.
class SelecaoExportacao {
public:
  static SelecaoExportacao inicial(); // the start states
  static SelecaoExportacao nenhuma();
  bool marcada(std::string_view tag) const { return marcadas_.count(std::string(tag)) > 0; }
  void marcar(std::string_view tag, bool marcada);

private:
  std::set<std::string> marcadas_;
};

} // namespace fv
