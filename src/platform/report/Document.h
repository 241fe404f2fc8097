#pragma once
// The character-grid report: pages of rows and columns on which texts are placed at a
// row and a column, each with an alignment and a font style. A document is laid out
// whole (open, place, new page, close) before any output reads it, because "&page&"
// needs the total number of pages.
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace fv::report {

// A position the grid refuses (a row outside the page, a column below 1) or a document
// used out of order. The message says which.
class ReportError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// Characters per inch. Cpi17 is the dot-matrix condensed pitch, 120/7 characters an inch.
enum class Pitch { Cpi10, Cpi12, Cpi17, Cpi20 };

enum class Style { Default, Cpi12, Cpi12Bold, Cpi12BoldItalic, Cpi17, Cpi17Bold, Cpi20, Cpi20Bold };

// Left: starts at the column; Center: centred on it; Right: ends on it; Number: a value
// formatted with a mask, padded on the left to the mask's length, starting at the column.
enum class Align { Left, Center, Right, Number };

struct StyleFace {
  Pitch pitch;
  bool bold;
  bool italic;
};
// The pitch and attributes of a style in a document of the given default pitch.
StyleFace faceOf(Style style, Pitch defaultPitch);

// The names the placement list uses: "default", "12", "12b", "12bi", "17", "17b", "20", "20b";
// and "L", "C", "R", "N".
const char* styleName(Style style);
char alignCode(Align align);

// Ink of a text in graphic mode; text mode prints everything in the ribbon's colour.
enum class Ink { Black, Red };

struct Placement {
  int page = 1;
  int row = 1;
  int column = 1;
  Align align = Align::Left;
  Style style = Style::Default;
  std::string text; // Windows-1252, as placed (a number already formatted and padded)
  Ink ink = Ink::Black;
};

struct PageSetup {
  std::string title; // Windows-1252; the preview's caption
  int rows = 66;     // rows per page, at 6 rows an inch
  int columns = 80;  // in characters of the default pitch
  Pitch pitch = Pitch::Cpi10;
  bool stripAccents = false; // graphic pages print letters without their accents (text
                             // mode always does: EscpText.h)
};

class Document {
public:
  // Called with the page number when the report opens and at every new page.
  using PageHeader = std::function<void(int page)>;

  // Starts a new document on page 1 (dropping any previous content) and runs the header.
  void open(PageSetup setup, PageHeader header = {});
  // Ends the current page and starts the next one, running the header.
  void newPage();
  // Changes the page length. Refused when a placed text would fall outside it.
  void setRows(int rows);
  // Ends the layout: "&page&" in every text becomes the total number of pages.
  void close();

  void print(int row, int column, std::string_view text, Style style = Style::Default);
  void printCentered(int row, int column, std::string_view text, Style style = Style::Default);
  void printRight(int row, int column, std::string_view text, Style style = Style::Default);
  // FormatFloat(mask, value), padded with blanks on the left to the mask's length.
  void printNumber(int row, int column, std::string_view mask, double value,
                   Style style = Style::Default);
  void place(int row, int column, Align align, Style style, std::string text, Ink ink = Ink::Black);

  bool isOpen() const { return open_; }
  bool isClosed() const { return closed_; }
  void requireClosed() const; // outputs read only a complete document
  const PageSetup& setup() const { return setup_; }
  int page() const { return page_; } // the page being filled; after close, the total
  int pageCount() const { return page_; }
  // In the order placed; outputs group them by page and row.
  const std::vector<Placement>& placements() const { return placements_; }

private:
  void requireOpen() const;

  PageSetup setup_;
  PageHeader header_;
  std::vector<Placement> placements_;
  int page_ = 0;
  bool open_ = false;
  bool closed_ = false;
};

} // namespace fv::report
