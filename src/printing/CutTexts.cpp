#include "printing/CutTexts.h"

#include "platform/report/Geometry.h"
#include "platform/text/Cp1252.h"
#include "platform/text/ErrorText.h"
#include "platform/text/Format.h"

namespace fv::printing {

void logCutTexts(AppContext& ctx, const report::Document& d) {
  if (!ctx.observer) return;
  for (const report::Placement* p : report::overlongTexts(d))
    ctx.log(LogLevel::Warning, d.setup().title +
                                   cp1252(": texto mais largo que a linha, "
                                          "impresso cortado (página ") +
                                   IntToStr(p->page) + ", linha " + IntToStr(p->row) +
                                   "): " + excerpt(p->text));
}

} // namespace fv::printing
