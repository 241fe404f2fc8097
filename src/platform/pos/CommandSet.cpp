#include "platform/pos/CommandSet.h"

#include <algorithm>
#include <cctype>

namespace fv::pos {

namespace {

std::string bytes(std::initializer_list<int> list) {
  std::string s;
  for (int b : list)
    s += static_cast<char>(b);
  return s;
}

constexpr int ESC = 0x1B, GS = 0x1D, FS = 0x1C, RS = 0x1E;

std::string epsonCodePage(PaginaDeCodigo page) {
  switch (page) {
  case PaginaDeCodigo::pc437:
    return bytes({ESC, 't', 0});
  case PaginaDeCodigo::pc850:
    return bytes({ESC, 't', 2});
  case PaginaDeCodigo::pc860:
    return bytes({ESC, 't', 3});
  case PaginaDeCodigo::pc1252:
    return bytes({ESC, 't', 16});
  case PaginaDeCodigo::pc852:
    return bytes({ESC, 't', 18});
  case PaginaDeCodigo::pcUTF8:
    return bytes({FS, '(', 'C', 2, 0, 48, 2});
  case PaginaDeCodigo::pcNone:
    break;
  }
  return {};
}

std::string starCodePage(PaginaDeCodigo page) {
  switch (page) {
  case PaginaDeCodigo::pc437:
    return bytes({ESC, GS, 't', 1});
  case PaginaDeCodigo::pc850: // Star's multilingual table is 858: 850 with the euro sign
    return bytes({ESC, GS, 't', 4});
  case PaginaDeCodigo::pc852:
    return bytes({ESC, GS, 't', 5});
  case PaginaDeCodigo::pc860:
    return bytes({ESC, GS, 't', 6});
  case PaginaDeCodigo::pc1252:
    return bytes({ESC, GS, 't', 32});
  case PaginaDeCodigo::pcUTF8:
  case PaginaDeCodigo::pcNone:
    break;
  }
  return {};
}

std::string epsonLineSpacing(int dots) {
  return dots > 0 ? bytes({ESC, '3', std::min(dots, 255)}) : bytes({ESC, '2'});
}

std::string noLineSpacing(int) {
  return {};
}

std::string epsonCode39(std::string_view data, const ConfigBarras& b) {
  std::string out;
  if (b.Altura > 0) out += bytes({GS, 'h', std::min(b.Altura, 255)});
  if (b.LarguraLinha > 0) out += bytes({GS, 'w', b.LarguraLinha});
  out += bytes({GS, 'H', b.MostrarCodigo ? 2 : 0});
  std::string d = code39Data(data);
  out += bytes({GS, 'k', 69, static_cast<int>(std::min<size_t>(d.size(), 255))});
  out += d.substr(0, 255);
  return out;
}

std::string starCode39(std::string_view data, const ConfigBarras& b) {
  int mode = b.LarguraLinha > 0 ? std::clamp(b.LarguraLinha, 1, 3) : 2;
  int height = b.Altura > 0 ? std::min(b.Altura, 255) : 50;
  std::string out = bytes({ESC, 'b', 4, b.MostrarCodigo ? 2 : 1, mode, height});
  out += code39Data(data);
  out += static_cast<char>(RS);
  return out;
}

const CommandSet kEpson{bytes({ESC, '@'}),      bytes({ESC, 'E', 1}),
                        bytes({GS, '!', 0x10}), bytes({ESC, 'E', 0, GS, '!', 0}),
                        bytes({ESC, 'a', 0}),   bytes({ESC, 'a', 1}),
                        bytes({ESC, 'a', 2}),   bytes({GS, 'V', 0}),
                        bytes({GS, 'V', 1}),    epsonCodePage,
                        epsonLineSpacing,       epsonCode39,
                        StatusRequest::DleEot};

// Star line mode.
const CommandSet kStar{bytes({ESC, '@'}),
                       bytes({ESC, 'E'}),
                       bytes({ESC, 'W', 1}),
                       bytes({ESC, 'F', ESC, 'W', 0}),
                       bytes({ESC, GS, 'a', 0}),
                       bytes({ESC, GS, 'a', 1}),
                       bytes({ESC, GS, 'a', 2}),
                       bytes({ESC, 'd', 0}),
                       bytes({ESC, 'd', 1}),
                       starCodePage,
                       noLineSpacing,
                       starCode39,
                       StatusRequest::StarAsb};

// ESC/Bema: emphasis, expansion and the cutter differ; alignment, code tables, spacing
// and bar codes follow Epson.
const CommandSet kBematech = [] {
  CommandSet c = kEpson;
  c.boldOn = bytes({ESC, 'E'});
  c.expandedOn = bytes({ESC, 'W', 1});
  c.fontNormal = bytes({ESC, 'F', ESC, 'W', 0});
  c.cutFull = bytes({ESC, 'w'});
  c.cutPartial = bytes({ESC, 'm'});
  return c;
}();

// Daruma: emphasis (DC1/DC3) and expansion (SO, DC4 back to normal) differ; the rest
// follows Epson.
const CommandSet kDaruma = [] {
  CommandSet c = kEpson;
  c.boldOn = bytes({0x11});
  c.expandedOn = bytes({0x0E});
  c.fontNormal = bytes({0x13, 0x14});
  return c;
}();

} // namespace

const CommandSet* commandSet(Family family) {
  switch (family) {
  case Family::Epson:
    return &kEpson;
  case Family::Star:
    return &kStar;
  case Family::Bematech:
    return &kBematech;
  case Family::Daruma:
    return &kDaruma;
  case Family::Text:
    break;
  }
  return nullptr;
}

std::string code39Data(std::string_view text) {
  std::string out;
  for (char c : text) {
    char u = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if ((u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') ||
        std::string_view(" -.$/+%").find(u) != std::string_view::npos)
      out += u;
  }
  return out;
}

} // namespace fv::pos
