#include "platform/report/PlacementList.h"

namespace fv::report {

std::string placementList(const Document& document) {
  document.requireClosed();
  std::string out;
  for (const Placement& p : document.placements()) {
    out += std::to_string(p.page) + '\t' + std::to_string(p.row) + '\t' + std::to_string(p.column) +
           '\t' + alignCode(p.align) + '\t' + styleName(p.style) + '\t' + p.text + "\r\n";
  }
  return out;
}

} // namespace fv::report
