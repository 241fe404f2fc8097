#pragma once
// The serial settings of the device, kept in the settings file as one readable text:
// "BAUD=9600 DATA=8 PARITY=N STOP=1 FLOW=NONE" (keys in any order and case; PARITY
// N/E/O, STOP 1/2, FLOW NONE/XONXOFF/RTSCTS).
#include <string>
#include <string_view>

namespace fv::pos {

enum class Flow { None, XonXoff, RtsCts };

struct SerialParams {
  int baud = 9600;
  int dataBits = 8;
  char parity = 'N';
  int stopBits = 1;
  Flow flow = Flow::None;
  bool operator==(const SerialParams&) const = default;
};

std::string formatSerialParams(const SerialParams& params);
// Starts from base and changes what the text names; a key or value it does not know
// throws PosError, so a typing error in the file is not silently ignored.
SerialParams parseSerialParams(std::string_view text, SerialParams base = {});

} // namespace fv::pos
