#include "platform/pos/PrinterStatus.h"

#include "platform/pos/PosError.h"
#include "platform/text/Cp1252.h"

namespace fv::pos {

namespace {

constexpr int kAnswerTimeoutMs = 1000;

// A status byte always has bit 1 and bit 4 set and bits 0 and 7 clear.
int ask(Port& port, char n) {
  port.write(std::string{'\x10', '\x04', n});
  int b = port.readByte(kAnswerTimeoutMs);
  return b >= 0 && (b & 0x93) == 0x12 ? b : -1;
}

} // namespace

PrinterState askStatus(Port& port) {
  port.discardInput();
  int printer = ask(port, 1);
  if (printer < 0) return PrinterState::NoAnswer;
  if (printer & 0x08) return PrinterState::Offline;
  int paper = ask(port, 4);
  if (paper < 0) return PrinterState::NoAnswer;
  if (paper & 0x60) return PrinterState::PaperOut;
  return PrinterState::Ready;
}

void requireReady(Port& port, const std::string& portName) {
  switch (askStatus(port)) {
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
