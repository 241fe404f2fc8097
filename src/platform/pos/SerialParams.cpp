#include "platform/pos/SerialParams.h"

#include "platform/pos/PosError.h"
#include "platform/text/Cp1252.h"
#include "platform/text/TextRoutines.h"

#include <algorithm>
#include <array>
#include <sstream>

namespace fv::pos {

namespace {

constexpr std::array kBauds = {1200, 2400, 4800, 9600, 19200, 38400, 57600, 115200};

int toInt(std::string_view text) {
  if (text.empty() || text.size() > 7 ||
      !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return -1;
  return std::stoi(std::string(text));
}

[[noreturn]] void refuse(std::string_view item) {
  throw PosError(cp1252("Parâmetro de porta serial inválido: ") + std::string(item));
}

} // namespace

std::string formatSerialParams(const SerialParams& p) {
  const char* flow = p.flow == Flow::XonXoff  ? "XONXOFF"
                     : p.flow == Flow::RtsCts ? "RTSCTS"
                                              : "NONE";
  std::ostringstream out;
  out << "BAUD=" << p.baud << " DATA=" << p.dataBits << " PARITY=" << p.parity
      << " STOP=" << p.stopBits << " FLOW=" << flow;
  return out.str();
}

SerialParams parseSerialParams(std::string_view text, SerialParams p) {
  std::istringstream in{std::string(text)};
  std::string item;
  while (in >> item) {
    auto eq = item.find('=');
    if (eq == std::string::npos) refuse(item);
    std::string key = UpperCase(item.substr(0, eq));
    std::string value = UpperCase(item.substr(eq + 1));
    int n = toInt(value);
    if (key == "BAUD" && std::find(kBauds.begin(), kBauds.end(), n) != kBauds.end())
      p.baud = n;
    else if (key == "DATA" && n >= 5 && n <= 8)
      p.dataBits = n;
    else if (key == "PARITY" && (value == "N" || value == "E" || value == "O"))
      p.parity = value[0];
    else if (key == "STOP" && (n == 1 || n == 2))
      p.stopBits = n;
    else if (key == "FLOW" && value == "NONE")
      p.flow = Flow::None;
    else if (key == "FLOW" && value == "XONXOFF")
      p.flow = Flow::XonXoff;
    else if (key == "FLOW" && value == "RTSCTS")
      p.flow = Flow::RtsCts;
    else
      refuse(item);
  }
  return p;
}

} // namespace fv::pos
