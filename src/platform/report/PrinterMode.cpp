#include "platform/report/PrinterMode.h"

#include "platform/text/TextRoutines.h"

#include <initializer_list>
#include <string>

namespace fv::report {

namespace {

bool containsAny(const std::string& name, std::initializer_list<std::string_view> keywords) {
  for (std::string_view k : keywords)
    if (name.find(k) != std::string::npos) return true;
  return false;
}

} // namespace

PrinterMode modeForPrinter(std::string_view name, TextKeywords keywords, PrinterMode otherwise) {
  const std::string upper = UpperCase(name);
  if (containsAny(upper,
                  {"GRAFICO", "HP", "DESKJET", "LASERJET", "INKJET", "STYLUS", "EPL", "USB"}))
    return PrinterMode::Graphic;
  if (containsAny(upper,
                  {"EPSON", "LX-300", "LX-810", "FX-2170", "FX-1170", "LQ-1170", "LQ-2170",
                   "OKIDATA", "RIMA", "EMILIA", "PCL", "DARUMA", "SIGTRON", "SWEDA", "BEMATECH"}))
    return PrinterMode::EpsonText;
  const bool plain = keywords == TextKeywords::Quote ? containsAny(upper, {"GENERICO"})
                                                     : containsAny(upper, {"GENERIC", "TEXT"});
  return plain ? PrinterMode::EpsonText : otherwise;
}

} // namespace fv::report
