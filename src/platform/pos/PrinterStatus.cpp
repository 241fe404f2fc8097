#include "platform/pos/PrinterStatus.h"

#include "platform/pos/PosError.h"
#include "platform/text/Cp1252.h"

#include <vector>

namespace fv::pos {

namespace {

constexpr int kAnswerTimeoutMs = 1000;

// A DLE EOT status byte always has bit 1 and bit 4 set and bits 0 and 7 clear.
int askDleEot(Port& port, char n) {
  port.write(std::string{'\x10', '\x04', n});
  int b = port.readByte(kAnswerTimeoutMs);
  return b >= 0 && (b & 0x93) == 0x12 ? b : -1;
}

PrinterState escPosState(Port& port) {
  int printer = askDleEot(port, 1);
  if (printer < 0) return PrinterState::NoAnswer;
  if (printer & 0x08) return PrinterState::Offline;
  int paper = askDleEot(port, 4);
  if (paper < 0) return PrinterState::NoAnswer;
  if (paper & 0x60) return PrinterState::PaperOut;
  return PrinterState::Ready;
}

// The automatic status block: its first byte has bit 0 set and bits 4 and 7 clear, and
// gives the block's length in bits 1 to 3 and 5 (bit 5 worth 8). Empty when it does not
// come whole.
std::vector<int> starStatusBlock(Port& port) {
  port.write(std::string{'\x1B', '\x06', '\x01'});
  const int header = port.readByte(kAnswerTimeoutMs);
  if (header < 0 || (header & 0x91) != 0x01) return {};
  const int length = ((header >> 1) & 0x07) | ((header >> 2) & 0x08);
  std::vector<int> block{header};
  while (static_cast<int>(block.size()) < length) {
    const int b = port.readByte(kAnswerTimeoutMs);
    if (b < 0) return {};
    block.push_back(b);
  }
  return block;
}

PrinterState starState(Port& port) {
  const std::vector<int> b = starStatusBlock(port);
  if (b.size() < 6) return PrinterState::NoAnswer;
  if (b[5] & 0x08) return PrinterState::PaperOut;
  // Offline, cover open; mechanical, cutter, unrecoverable error, head too hot.
  if ((b[2] & 0x28) || (b[3] & 0x6C)) return PrinterState::Offline;
  return PrinterState::Ready;
}

} // namespace

PrinterState askStatus(Port& port, StatusRequest request) {
  port.discardInput();
  switch (request) {
  case StatusRequest::DleEot:
    return escPosState(port);
  case StatusRequest::StarAsb:
    return starState(port);
  case StatusRequest::None:
    break;
  }
  return PrinterState::Ready;
}

void requireReady(Port& port, StatusRequest request, const std::string& portName) {
  switch (askStatus(port, request)) {
  case PrinterState::Ready:
    return;
  case PrinterState::NoAnswer:
    throw PosError(cp1252("A impressora na porta ") + portName + cp1252(" não responde"));
  case PrinterState::Offline:
    throw PosError("A impressora na porta " + portName + cp1252(" está desligada ou offline"));
  case PrinterState::PaperOut:
    throw PosError("A impressora na porta " + portName + cp1252(" está sem papel"));
  }
}

} // namespace fv::pos
