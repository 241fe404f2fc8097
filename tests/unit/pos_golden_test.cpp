// The bytes of one small slip for each command language, against the golden table of
// tests/fixtures/pos/golden.txt.
#include "platform/pos/TagTranslator.h"
#include "platform/text/Cp1252.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>

using namespace fv::pos;

namespace {

struct Golden {
  std::vector<std::string> lines;
  std::map<std::string, std::string> bytes; // family -> bytes
};

Golden readGolden() {
  std::istringstream in(fvtest::readFile(FV_FIXTURES_DIR "/pos/golden.txt"));
  Golden g;
  std::string line, section;
  while (std::getline(in, line)) {
    if (line.starts_with("[")) {
      section = line.substr(1, line.find(']') - 1);
      continue;
    }
    if (section == "lines") {
      if (!line.empty()) g.lines.push_back(fv::cp1252(line));
      continue;
    }
    if (section.empty()) continue;
    std::istringstream hex(line.substr(0, line.find('#')));
    std::string byte;
    while (hex >> byte)
      g.bytes[section] += static_cast<char>(std::stoi(byte, nullptr, 16));
  }
  return g;
}

std::string hexOf(const std::string& s) {
  std::string out;
  char buf[4];
  for (unsigned char c : s) {
    std::snprintf(buf, sizeof buf, "%02X ", c);
    out += buf;
  }
  return out;
}

TEST(PosGolden, EachFamilyGetsItsOwnBytes) {
  Golden g = readGolden();
  const std::pair<const char*, Modelo> families[] = {{"Epson", Modelo::ppEscPosEpson},
                                                     {"Star", Modelo::ppEscPosStar},
                                                     {"Bematech", Modelo::ppEscBematech},
                                                     {"Daruma", Modelo::ppEscDaruma},
                                                     {"Text", Modelo::ppTexto}};
  for (auto [family, model] : families) {
    PosConfig c;
    c.modelo = model;
    c.ColunasFonteNormal = 8;
    c.LinhasEntreCupons = 1;
    ASSERT_TRUE(g.bytes.count(family)) << family;
    EXPECT_EQ(hexOf(translateJob(g.lines, c)), hexOf(g.bytes[family])) << family;
  }
}

TEST(PosGolden, EscPosModelsShareEpsonBytes) {
  Golden g = readGolden();
  for (Modelo m :
       {Modelo::ppEscVox, Modelo::ppEscDiebold, Modelo::ppEscEpsonP2, Modelo::ppCustomPos,
        Modelo::ppEscZJiang, Modelo::ppEscGPrinter, Modelo::ppEscDatecs, Modelo::ppEscSunmi}) {
    PosConfig c;
    c.modelo = m;
    c.ColunasFonteNormal = 8;
    c.LinhasEntreCupons = 1;
    EXPECT_EQ(hexOf(translateJob(g.lines, c)), hexOf(g.bytes["Epson"]))
        << modelNames()[static_cast<int>(m)];
  }
}

} // namespace
