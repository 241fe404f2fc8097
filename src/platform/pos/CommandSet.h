#pragma once
// The bytes each command language uses for what the tags ask. Built from the makers'
// public command references; where a maker's reference was not at hand the Epson
// command is used.
#include "platform/pos/PosConfig.h"

#include <string>
#include <string_view>

namespace fv::pos {

// How the printer is asked for its state before a job on a two-way port
// (PrinterStatus.h).
enum class StatusRequest {
  None,   // it has no real-time status
  DleEot, // ESC/POS: DLE EOT 1 (printer) and DLE EOT 4 (paper sensor)
  StarAsb // Star line mode: ESC ACK SOH, answered by the automatic status block
};

struct CommandSet {
  std::string reset;
  std::string boldOn;
  std::string expandedOn;
  std::string fontNormal; // bold and expanded off
  std::string alignLeft;
  std::string alignCenter;
  std::string alignRight;
  std::string cutFull;
  std::string cutPartial;
  std::string (*codePage)(PaginaDeCodigo page);
  std::string (*lineSpacing)(int dots);
  std::string (*code39)(std::string_view data, const ConfigBarras& barras);
  StatusRequest status;
};

// The command set of a family; nullptr for Text, which sends no commands.
const CommandSet* commandSet(Family family);

// What Code 39 can encode: upper-case letters, digits, blank and - . $ / + %.
std::string code39Data(std::string_view text);

} // namespace fv::pos
