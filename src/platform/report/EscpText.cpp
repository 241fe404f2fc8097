#include "platform/report/EscpText.h"

#include "platform/report/Geometry.h"
#include "platform/text/PlainLetters.h"

namespace fv::report {

namespace {

constexpr char ESC = 0x1B;
constexpr char SI = 0x0F;  // condensed: 10 cpi becomes 17.14, 12 cpi becomes 20
constexpr char DC2 = 0x12; // condensed off
constexpr int kUnitsPerPosition = kUnitsPerInch / 60;

// What the printer is set to, so that only changes are sent.
struct PrinterState {
  bool twelve = false; // ESC M (12 cpi) rather than ESC P (10 cpi)
  bool condensed = false;
  bool bold = false;
  bool italic = false;
};

class Writer {
public:
  explicit Writer(const Document& document) : document_(document) {}

  std::string run() {
    const PageSetup& setup = document_.setup();
    const bool paged = setup.rows <= kMaxEscpPageLines;
    out_ += {ESC, '@', ESC, '2'};
    if (paged) out_ += {ESC, 'C', static_cast<char>(setup.rows)};
    for (int page = 1; page <= document_.pageCount(); ++page)
      writePage(page, paged);
    return std::move(out_);
  }

private:
  void writePage(int page, bool paged) {
    const auto texts = pageInOrder(document_, page);
    const int lastRow = texts.empty() ? 0 : texts.back()->row;
    // Rows are separated by a line feed; a page ends after its last used row with a form
    // feed, which would skip a page if that row had already been fed.
    int row = 1;
    for (const Placement* p : texts) {
      for (; row < p->row; ++row)
        out_ += "\r\n";
      writeText(*p);
    }
    if (paged) {
      if (lastRow > 0) out_ += '\r';
      out_ += '\f';
    } else {
      for (; row <= document_.setup().rows; ++row)
        out_ += "\r\n";
    }
  }

  void writeText(const Placement& p) {
    const PageSetup& setup = document_.setup();
    const Extent e = printedExtent(p, setup);
    if (e.length <= 0) return;
    // The nearest position of the printer's, unless that would take the text past the line.
    int position = (e.left + kUnitsPerPosition / 2) / kUnitsPerPosition;
    if (position * kUnitsPerPosition + e.charWidth * e.length > gridWidth(setup)) --position;
    out_ += {ESC, '$', static_cast<char>(position % 256), static_cast<char>(position / 256)};
    setFace(faceOf(p.style, setup.pitch));
    // No character table is selected: every letter goes as its plain ASCII form, which
    // every table prints alike.
    out_ += PlainLetters(std::string_view(p.text).substr(0, e.length));
  }

  void setFace(StyleFace face) {
    const bool twelve = face.pitch == Pitch::Cpi12 || face.pitch == Pitch::Cpi20;
    const bool condensed = face.pitch == Pitch::Cpi17 || face.pitch == Pitch::Cpi20;
    if (twelve != state_.twelve) out_ += {ESC, twelve ? 'M' : 'P'};
    if (condensed != state_.condensed) out_ += condensed ? SI : DC2;
    if (face.bold != state_.bold) out_ += {ESC, face.bold ? 'E' : 'F'};
    if (face.italic != state_.italic) out_ += {ESC, face.italic ? '4' : '5'};
    state_ = {twelve, condensed, face.bold, face.italic};
  }

  const Document& document_;
  PrinterState state_;
  std::string out_;
};

} // namespace

std::string escpText(const Document& document) {
  document.requireClosed();
  return Writer(document).run();
}

} // namespace fv::report
