// The character grid: what a document accepts, refuses and records, seen through its
// placement list.
#include "platform/report/Document.h"
#include "platform/report/PlacementList.h"
#include "platform/text/Cp1252.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace fv::report {
namespace {

PageSetup smallGrid() {
  PageSetup s;
  s.rows = 10;
  s.columns = 20;
  s.pitch = Pitch::Cpi12;
  return s;
}

TEST(ReportDocument, PlacementListHoldsEveryPlacementAsPlacedWithTheTotalPages) {
  Document doc;
  std::vector<int> headers;
  doc.open(smallGrid(), [&](int page) {
    headers.push_back(page);
    doc.printRight(1, 20, cp1252("   Página: ") + std::to_string(page) + " de &page&",
                   Style::Cpi20);
  });
  doc.print(2, 1, cp1252("Ação"), Style::Cpi12BoldItalic);
  doc.printCentered(3, 10, "meio", Style::Cpi17Bold);
  doc.printNumber(4, 5, "##,##0.00", 1234.5, Style::Cpi12Bold);
  doc.printNumber(4, 15, "000", 7);
  doc.printNumber(5, 1, "##,##0.000", -0.0004, Style::Cpi17);
  doc.newPage();
  doc.print(10, 25, "past the last column", Style::Cpi20Bold);
  doc.print(9, 1, "&page&&page&", Style::Cpi12);
  doc.close();

  EXPECT_EQ(headers, (std::vector<int>{1, 2}));
  EXPECT_EQ(doc.pageCount(), 2);
  EXPECT_EQ(placementList(doc), cp1252("1\t1\t20\tR\t20\t   Página: 1 de 2\r\n"
                                       "1\t2\t1\tL\t12bi\tAção\r\n"
                                       "1\t3\t10\tC\t17b\tmeio\r\n"
                                       "1\t4\t5\tN\t12b\t 1.234,50\r\n"
                                       "1\t4\t15\tN\tdefault\t007\r\n"
                                       "1\t5\t1\tN\t17\t     0,000\r\n"
                                       "2\t1\t20\tR\t20\t   Página: 2 de 2\r\n"
                                       "2\t10\t25\tL\t20b\tpast the last column\r\n"
                                       "2\t9\t1\tL\t12\t22\r\n"));
}

TEST(ReportDocument, RefusesPositionsOutsideThePageWithAMessage) {
  struct Case {
    const char* name;
    std::function<void(Document&)> act;
    const char* message; // UTF-8
  };
  const std::vector<Case> cases = {
      {"row 0", [](Document& d) { d.print(0, 1, "x"); }, "Linha 0 fora da página (1 a 10)."},
      {"row past the page", [](Document& d) { d.printRight(11, 5, "x"); },
       "Linha 11 fora da página (1 a 10)."},
      {"column 0", [](Document& d) { d.printNumber(1, 0, "0", 1); },
       "Coluna 0 fora da página: as colunas começam em 1."},
      {"a shorter page than a placed row",
       [](Document& d) {
         d.print(8, 1, "x");
         d.setRows(7);
       },
       "A página de 7 linhas não comporta a linha 8."},
  };
  for (const Case& c : cases) {
    Document doc;
    doc.open(smallGrid());
    try {
      c.act(doc);
      ADD_FAILURE() << c.name << ": accepted";
    } catch (const ReportError& e) {
      EXPECT_EQ(toUtf8(e.what()), c.message) << c.name;
    }
  }
}

TEST(ReportDocument, ALongerPageTakesLowerRowsAndOutputsWaitForTheClose) {
  Document doc;
  doc.open(smallGrid());
  doc.setRows(40);
  doc.print(40, 1, "x");
  EXPECT_THROW(placementList(doc), ReportError);
  doc.close();
  EXPECT_EQ(doc.setup().rows, 40);
  EXPECT_EQ(placementList(doc), "1\t40\t1\tL\tdefault\tx\r\n");
  EXPECT_THROW(doc.print(1, 1, "after the close"), ReportError);
}

TEST(ReportDocument, OpeningAgainStartsAnEmptyDocument) {
  Document doc;
  doc.open(smallGrid());
  doc.print(1, 1, "old");
  doc.newPage();
  doc.close();
  doc.open(smallGrid());
  doc.print(2, 2, "new");
  doc.close();
  EXPECT_EQ(placementList(doc), "1\t2\t2\tL\tdefault\tnew\r\n");
}

} // namespace
} // namespace fv::report
