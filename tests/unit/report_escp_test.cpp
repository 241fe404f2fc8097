// Text mode against bytes written out by hand from the Epson ESC/P command reference:
// ESC @ initialise, ESC 2 1/6" lines, ESC C n page length, ESC $ nL nH absolute position
// in 1/60", ESC P 10 cpi, ESC M 12 cpi, SI condensed (17.14 / 20 cpi), DC2 condensed off,
// ESC E / ESC F bold, ESC 4 / ESC 5 italic, FF form feed.
#include "platform/report/Document.h"
#include "platform/report/EscpText.h"
#include "platform/report/Geometry.h"
#include "platform/text/Cp1252.h"
#include "support/EscpDecoder.h"

#include <gtest/gtest.h>

namespace fv::report {
namespace {

using namespace std::string_literals;

std::string hex(const std::string& bytes) {
  static const char* digits = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : bytes) {
    if (c >= 0x20 && c < 0x7F) {
      out += static_cast<char>(c);
    } else {
      out += '<';
      out += digits[c >> 4];
      out += digits[c & 15];
      out += '>';
    }
  }
  return out;
}

TEST(ReportEscp, TwoPageDocumentGivesTheHandWrittenBytes) {
  Document doc;
  PageSetup setup;
  setup.rows = 4;
  setup.columns = 20; // 10 cpi: 2 inches, 120/60
  setup.pitch = Pitch::Cpi10;
  setup.stripAccents = true;
  doc.open(setup, [&doc](int page) { doc.print(1, 1, "P" + std::to_string(page) + "/&page&"); });
  doc.print(3, 11, cp1252("Ação"), Style::Cpi17Bold);
  doc.printRight(3, 5, "ab", Style::Cpi12); // ends at 5 x 1/10": starts 20/60
  doc.newPage();
  doc.printCentered(2, 10, "xyz", Style::Cpi20); // middle at 9.5/10": starts 52.5/60
  doc.print(4, 1, "it", Style::Cpi12BoldItalic);
  doc.printNumber(4, 15, "##,##0.00", 1234.5); // " 1.234,50" whole, ending at column 20
  doc.close();

  const std::string expected = "\x1B@\x1B"
                               "2\x1B"
                               "C\x04"s
                               // page 1
                               + "\x1B$\x00\x00"
                                 "P1/2"
                                 "\r\n\r\n"s +
                               "\x1B$\x14\x00"
                               "\x1BM"
                               "ab"s +
                               "\x1B$\x3C\x00"
                               "\x1BP\x0F\x1B"
                               "E"
                               "Acao"s +
                               "\r\f"
                               // page 2
                               + "\x1B$\x00\x00"
                                 "\x12\x1B"
                                 "F"
                                 "P2/2"
                                 "\r\n"s +
                               "\x1B$\x35\x00"
                               "\x1BM\x0F"
                               "xyz"
                               "\r\n\r\n"s +
                               "\x1B$\x00\x00"
                               "\x12\x1B"
                               "E\x1B"
                               "4"
                               "it"s +
                               "\x1B$\x42\x00"
                               "\x1BP\x1B"
                               "F\x1B"
                               "5"
                               " 1.234,50"s +
                               "\r\f";
  EXPECT_EQ(hex(escpText(doc)), hex(expected));
}

TEST(ReportEscp, APageLongerThanThePageLengthCommandIsFedLineByLine) {
  Document doc;
  PageSetup setup;
  setup.rows = 130;
  setup.columns = 10;
  doc.open(setup);
  doc.print(2, 3, "x");
  doc.close();
  std::string expected = "\x1B@\x1B"
                         "2"
                         "\r\n"
                         "\x1B$\x0C\x00"
                         "x"s;
  for (int row = 2; row <= 130; ++row)
    expected += "\r\n";
  EXPECT_EQ(hex(escpText(doc)), hex(expected));
}

TEST(ReportEscp, AnEmptyPageIsAFormFeedAndTheLastColumnIsReached) {
  Document doc;
  doc.open(PageSetup{}); // 66 rows, 80 columns at 10 cpi
  doc.newPage();
  doc.print(66, 80, "z"); // 79 x 6/60 = 474 = 0x01DA
  doc.close();
  std::string expected = "\x1B@\x1B"
                         "2\x1B"
                         "CB"
                         "\f"s;
  for (int row = 1; row < 66; ++row)
    expected += "\r\n";
  expected += "\x1B$\xDA\x01"
              "z\r\f"s;
  EXPECT_EQ(hex(escpText(doc)), hex(expected));
}

// A line of 20 columns at 12 cpi: 400/240 inch.
TEST(ReportEscp, TextsPassingTheEdgeEndAtItAndOnlyOneWiderThanTheLineIsCut) {
  Document doc;
  PageSetup setup;
  setup.rows = 6;
  setup.columns = 20;
  setup.pitch = Pitch::Cpi12;
  setup.stripAccents = true;
  doc.open(setup);
  doc.printRight(1, 24, cp1252("   Página: 1 de &page&"), Style::Cpi20); // ends 4 columns out
  doc.printNumber(2, 15, "##,##0.00", 12345678.9, Style::Cpi17);         // starts at 280/240
  doc.print(3, 18, "abcdef");
  doc.printCentered(4, 1, "xyz", Style::Cpi12); // its middle on column 1: starts left of it
  doc.print(5, 1, "0123456789012345678901234"); // 25 columns in a line of 20
  doc.close();

  const auto runs = fvtest::decodeEscp(escpText(doc));
  struct Expected {
    int row;
    std::string text; // printed whole
    int left;         // 1/240 inch
  } expected[] = {
      {1, "   Pagina: 1 de 1", 400 - 17 * 12},
      {2, "12.345.678,90", 216}, // 400 - 13 x 14 = 218, on the printer's 1/60 inch below it
      {3, "abcdef", 400 - 6 * 20},
      {4, "xyz", 0},
      {5, "01234567890123456789", 0}, // the one text cut: it is wider than the line
  };
  ASSERT_EQ(runs.size(), std::size(expected));
  for (size_t i = 0; i < runs.size(); ++i) {
    EXPECT_EQ(runs[i].row, expected[i].row);
    EXPECT_EQ(runs[i].text, expected[i].text);
    EXPECT_EQ(runs[i].left, expected[i].left) << expected[i].text;
  }
  const auto cut = overlongTexts(doc);
  ASSERT_EQ(cut.size(), 1u);
  EXPECT_EQ(cut[0]->row, 5);
}

// The printer's own character table reads a byte above 127 its own way (PC437 prints ª
// as ¬): every such byte goes as a plain letter, whatever the document asks.
TEST(ReportEscp, NoByteAbove127ReachesThePrinter) {
  for (bool strip : {true, false}) {
    Document doc;
    PageSetup setup;
    setup.rows = 2;
    setup.columns = 40;
    setup.stripAccents = strip;
    doc.open(setup);
    doc.print(1, 1, cp1252("Rua 1ª, nº 5 - Ação Æß€ 10°"));
    doc.close();
    const std::string bytes = escpText(doc);
    for (unsigned char c : bytes)
      EXPECT_LT(c, 0x80) << "stripAccents " << strip;
    const auto runs = fvtest::decodeEscp(bytes);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].text, "Rua 1a, no 5 - Acao As? 10o");
  }
}

} // namespace
} // namespace fv::report
