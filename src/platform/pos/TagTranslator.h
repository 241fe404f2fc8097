#pragma once
// The tag language of the slip turned into the bytes of one job for the configured
// model: each buffer line is one printed line; tags become commands ("TraduzirTags"),
// are dropped ("TraduzirTags" off; on the plain text model "ppTexto" all but the
// separator, which is text) or print as text ("IgnorarTags").
#include "platform/pos/PosConfig.h"

#include <string>
#include <vector>

namespace fv::pos {

// A line whose tags leave no text to print (only formatting, a bar code or a cut) sends
// no line feed of its own; a line without tags always does, an empty one included.
std::string translateJob(const std::vector<std::string>& lines, const PosConfig& config);

// What "</linha_simples>" prints on every model: a row of "-" as wide as the paper's
// columns.
std::string separator(const PosConfig& config);

// The tags the language knows, each as written in a line.
inline constexpr const char* kTags[] = {"</zera>",
                                        "</linha_simples>",
                                        "<n>",
                                        "<e>",
                                        "</ce>",
                                        "</ae>",
                                        "</ad>",
                                        "</fn>",
                                        "<code39>",
                                        "</code39>",
                                        "</corte_total>",
                                        "</corte_parcial>"};

} // namespace fv::pos
