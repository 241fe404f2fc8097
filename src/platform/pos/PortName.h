#pragma once
// What a port text names. "COM1".."COMn" are the Windows names of /dev/ttyS0..; other
// serial devices are given by path (/dev/ttyS*, /dev/ttyUSB*, /dev/ttyACM*).
// "RAW:<queue>" is a raw job to a CUPS queue, "TCP:<host>[:<port>]" a network printer
// (port 9100 when none is given), anything else a file or device written as a file.
#include <string>
#include <string_view>

namespace fv::pos {

enum class PortKind { Serial, Cups, Tcp, File };

struct PortAddress {
  PortKind kind = PortKind::File;
  std::string target; // device path, queue, host or file path
  int tcpPort = 9100;
};

// Throws PosError for an empty text, an empty queue or host, or a bad TCP port.
PortAddress parsePort(std::string_view text);
bool isSerialPort(std::string_view text);

} // namespace fv::pos
