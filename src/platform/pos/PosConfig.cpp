#include "platform/pos/PosConfig.h"

namespace fv::pos {

const std::array<std::string_view, kModelCount>& modelNames() {
  static const std::array<std::string_view, kModelCount> names = {
      "ppTexto",       "ppEscPosEpson", "ppEscBematech", "ppEscDaruma",  "ppEscVox",
      "ppEscDiebold",  "ppEscEpsonP2",  "ppCustomPos",   "ppEscPosStar", "ppEscZJiang",
      "ppEscGPrinter", "ppEscDatecs",   "ppEscSunmi",    "ppExterno"};
  return names;
}

const std::array<std::string_view, kCodePageCount>& codePageNames() {
  static const std::array<std::string_view, kCodePageCount> names = {
      "pcNone", "pc437", "pc850", "pc852", "pc860", "pcUTF8", "pc1252"};
  return names;
}

Family familyOf(Modelo modelo) {
  switch (modelo) {
  case Modelo::ppTexto:
    return Family::Text;
  case Modelo::ppEscPosStar:
    return Family::Star;
  case Modelo::ppEscBematech:
    return Family::Bematech;
  case Modelo::ppEscDaruma:
    return Family::Daruma;
  default:
    return Family::Epson;
  }
}

} // namespace fv::pos
