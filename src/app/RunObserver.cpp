#include "app/RunObserver.h"

namespace fv {

const char* labelName(Label label) {
  switch (label) {
  case Label::Label7:
    return "Label7";
  case Label::Label10:
    return "Label10";
  case Label::Label11:
    return "Label11";
  case Label::Label15:
    return "Label15";
  case Label::Label16:
    return "Label16";
  case Label::Label17:
    return "Label17";
  case Label::Label18:
    return "Label18";
  case Label::Label19:
    return "Label19";
  case Label::Label50:
    return "Label50";
  }
  return "?";
}

const char* memoName(Memo memo) {
  switch (memo) {
  case Memo::Memo1:
    return "Memo1";
  case Memo::Memo3:
    return "Memo3";
  case Memo::Memo4:
    return "Memo4";
  case Memo::memLista:
    return "memLista";
  }
  return "?";
}

} // namespace fv
