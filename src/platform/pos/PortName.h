#pragma once
// What a port text names, as Linux has the ports:
// - "COM1".."COMn": the serial ports /dev/ttyS0..; other serial devices by their path
//   (/dev/ttyS*, /dev/ttyUSB*, /dev/ttyACM*, /dev/pts/* for a pseudo-terminal);
// - "LPT1".."LPTn": the parallel ports /dev/lp0..;
// - "RAW:<queue>": a raw job to a CUPS queue; "TCP:<host>[:<port>]": a network printer
//   (port 9100 when none is given);
// - any other path under /dev (a USB printer, /dev/usb/lp0): a device, never created;
// - any other absolute path: a file the jobs are written to (print to file).
// A bare name ("LPT", "COM0", "saida.prn") names no port: it would only be a file in
// whatever folder the program runs in.
#include <string>
#include <string_view>

namespace fv::pos {

enum class PortKind { Serial, Cups, Tcp, Device, File };

struct PortAddress {
  PortKind kind = PortKind::File;
  std::string target; // device path, queue, host or file path
  int tcpPort = 9100;
  std::string name; // the text as the user wrote it, trimmed ("LPT1", "COM2")
};

// Throws PosError for an empty text, an empty queue or host, a bad TCP port or a name
// that is no port.
PortAddress parsePort(std::string_view text);
bool isSerialPort(std::string_view text);

// How a port names itself in messages: "LPT1 (/dev/lp0)", "/dev/usb/lp0", "TCP:host:9100".
std::string portLabel(const PortAddress& address);

} // namespace fv::pos
