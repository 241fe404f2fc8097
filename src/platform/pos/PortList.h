#pragma once
// The ports the settings panel offers: the serial devices present on this machine
// (/dev/ttyS* with a UART behind it, then /dev/ttyUSB*, then /dev/ttyACM*, each in
// number order), then "RAW:" followed by each CUPS queue, in the order CUPS lists them.
#include <string>
#include <vector>

namespace fv::pos {

std::vector<std::string> serialPorts();
std::vector<std::string> cupsQueues();
std::vector<std::string> listPorts();

} // namespace fv::pos
