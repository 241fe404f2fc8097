#include "platform/pos/PortName.h"

#include "platform/pos/PosError.h"
#include "platform/text/Cp1252.h"
#include "platform/text/TextRoutines.h"

#include <algorithm>

namespace fv::pos {

namespace {

bool allDigits(std::string_view s) {
  return !s.empty() && s.size() <= 5 &&
         std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool startsNoCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && SameText(text.substr(0, prefix.size()), prefix);
}

[[noreturn]] void refuse(std::string_view text) {
  throw PosError(cp1252("Porta inválida: \"") + std::string(text) + "\"");
}

// "COM3" -> 3, "lpt1" -> 1 for the prefix; 0 when the text is not prefix and a number.
int numbered(std::string_view text, std::string_view prefix) {
  if (!startsNoCase(text, prefix) || !allDigits(text.substr(prefix.size()))) return 0;
  return std::stoi(std::string(text.substr(prefix.size())));
}

} // namespace

PortAddress parsePort(std::string_view text) {
  std::string t = Trim(text);
  if (t.empty()) throw PosError(cp1252("Porta não definida"));
  PortAddress a;
  a.name = t;
  if (int n = numbered(t, "COM"); n >= 1) {
    a.kind = PortKind::Serial;
    a.target = "/dev/ttyS" + std::to_string(n - 1);
  } else if (int n = numbered(t, "LPT"); n >= 1) {
    a.kind = PortKind::Device;
    a.target = "/dev/lp" + std::to_string(n - 1);
  } else if (t.starts_with("/dev/ttyS") || t.starts_with("/dev/ttyUSB") ||
             t.starts_with("/dev/ttyACM") || t.starts_with("/dev/pts/")) {
    a.kind = PortKind::Serial;
    a.target = t;
  } else if (startsNoCase(t, "RAW:")) {
    a.kind = PortKind::Cups;
    a.target = t.substr(4);
    if (a.target.empty()) refuse(t);
  } else if (startsNoCase(t, "TCP:")) {
    a.kind = PortKind::Tcp;
    std::string rest = t.substr(4);
    auto colon = rest.rfind(':');
    if (colon != std::string::npos) {
      std::string port = rest.substr(colon + 1);
      if (!allDigits(port) || std::stoi(port) < 1 || std::stoi(port) > 65535) refuse(t);
      a.tcpPort = std::stoi(port);
      rest.resize(colon);
    }
    a.target = rest;
    if (a.target.empty()) refuse(t);
  } else if (t.starts_with("/dev/")) {
    a.kind = PortKind::Device;
    a.target = t;
  } else if (t.starts_with("/")) {
    a.kind = PortKind::File;
    a.target = t;
  } else {
    throw PosError(cp1252("Porta inválida: \"") + t +
                   cp1252("\" (use COMn, LPTn, RAW:fila, TCP:endereço[:porta] ou o caminho "
                          "completo de um dispositivo ou arquivo)"));
  }
  return a;
}

bool isSerialPort(std::string_view text) {
  try {
    return parsePort(text).kind == PortKind::Serial;
  } catch (const PosError&) {
    return false;
  }
}

std::string portLabel(const PortAddress& a) {
  switch (a.kind) {
  case PortKind::Tcp:
    return "TCP:" + a.target + ":" + std::to_string(a.tcpPort);
  case PortKind::Cups:
    return "RAW:" + a.target;
  case PortKind::Serial:
  case PortKind::Device:
  case PortKind::File:
    break;
  }
  return a.name == a.target ? a.target : a.name + " (" + a.target + ")";
}

} // namespace fv::pos
