#include "platform/report/Document.h"

#include "platform/text/Cp1252.h"
#include "platform/text/Format.h"

#include <utility>

namespace fv::report {

namespace {

constexpr std::string_view kPagePlaceholder = "&page&";

void replaceAll(std::string& text, std::string_view from, const std::string& to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
}

} // namespace

StyleFace faceOf(Style style, Pitch defaultPitch) {
  switch (style) {
  case Style::Default:
    return {defaultPitch, false, false};
  case Style::Cpi12:
    return {Pitch::Cpi12, false, false};
  case Style::Cpi12Bold:
    return {Pitch::Cpi12, true, false};
  case Style::Cpi12BoldItalic:
    return {Pitch::Cpi12, true, true};
  case Style::Cpi17:
    return {Pitch::Cpi17, false, false};
  case Style::Cpi17Bold:
    return {Pitch::Cpi17, true, false};
  case Style::Cpi20:
    return {Pitch::Cpi20, false, false};
  case Style::Cpi20Bold:
    return {Pitch::Cpi20, true, false};
  }
  return {defaultPitch, false, false};
}

const char* styleName(Style style) {
  switch (style) {
  case Style::Default:
    return "default";
  case Style::Cpi12:
    return "12";
  case Style::Cpi12Bold:
    return "12b";
  case Style::Cpi12BoldItalic:
    return "12bi";
  case Style::Cpi17:
    return "17";
  case Style::Cpi17Bold:
    return "17b";
  case Style::Cpi20:
    return "20";
  case Style::Cpi20Bold:
    return "20b";
  }
  return "default";
}

char alignCode(Align align) {
  switch (align) {
  case Align::Left:
    return 'L';
  case Align::Center:
    return 'C';
  case Align::Right:
    return 'R';
  case Align::Number:
    return 'N';
  }
  return 'L';
}

void Document::open(PageSetup setup, PageHeader header) {
  if (setup.rows < 1 || setup.columns < 1)
    throw ReportError(cp1252("Relatório sem linhas ou colunas."));
  setup_ = std::move(setup);
  header_ = std::move(header);
  placements_.clear();
  closed_ = false;
  open_ = true;
  page_ = 1;
  if (header_) header_(page_);
}

void Document::newPage() {
  requireOpen();
  ++page_;
  if (header_) header_(page_);
}

void Document::setRows(int rows) {
  if (rows < 1) throw ReportError(cp1252("Página sem linhas."));
  for (const Placement& p : placements_)
    if (p.row > rows)
      throw ReportError(cp1252("A página de ") + IntToStr(rows) +
                        cp1252(" linhas não comporta a linha ") + IntToStr(p.row) + ".");
  setup_.rows = rows;
}

void Document::close() {
  requireOpen();
  const std::string total = IntToStr(page_);
  for (Placement& p : placements_)
    replaceAll(p.text, kPagePlaceholder, total);
  open_ = false;
  closed_ = true;
}

void Document::print(int row, int column, std::string_view text, Style style) {
  place(row, column, Align::Left, style, std::string(text));
}

void Document::printCentered(int row, int column, std::string_view text, Style style) {
  place(row, column, Align::Center, style, std::string(text));
}

void Document::printRight(int row, int column, std::string_view text, Style style) {
  place(row, column, Align::Right, style, std::string(text));
}

void Document::printNumber(int row, int column, std::string_view mask, double value, Style style) {
  std::string text = FormatFloat(mask, value);
  if (text.size() < mask.size()) text.insert(0, mask.size() - text.size(), ' ');
  place(row, column, Align::Number, style, std::move(text));
}

void Document::place(int row, int column, Align align, Style style, std::string text, Ink ink) {
  requireOpen();
  if (row < 1 || row > setup_.rows)
    throw ReportError(cp1252("Linha ") + IntToStr(row) + cp1252(" fora da página (1 a ") +
                      IntToStr(setup_.rows) + ").");
  if (column < 1)
    throw ReportError(cp1252("Coluna ") + IntToStr(column) +
                      cp1252(" fora da página: as colunas começam em 1."));
  placements_.push_back({page_, row, column, align, style, std::move(text), ink});
}

void Document::requireClosed() const {
  if (!closed_) throw ReportError(cp1252("O relatório ainda não foi fechado."));
}

void Document::requireOpen() const {
  if (!open_) throw ReportError(cp1252("O relatório não está aberto."));
}

} // namespace fv::report
