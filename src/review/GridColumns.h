#pragma once
// Grid columns over a query: field, title, width and display, and the text a cell
// shows. The windows draw them; the texts come from here so every grid shows a value
// the same way.
#include "platform/db/Query.h"

#include <string>
#include <vector>

namespace fv::review {

struct GridColumn {
  const char* campo;   // field name in the query
  const char* titulo;  // title (UTF-8 source text)
  int largura;         // pixels; 0 leaves the grid's own width
  const char* formato; // FormatFloat mask ("##,##0.00"), or nullptr: the column's text form
  bool direita;        // numbers are right-aligned
};

// The cell text of the current row (Windows-1252 bytes).
std::string cellText(const db::Query& query, const GridColumn& coluna);
// The cell text of row recNo (1-based); the query's current row is kept.
std::string cellText(db::Query& query, int64_t recNo, const GridColumn& coluna);

// Moves to a row and back when it goes out of scope, so a grid can read any row without
// changing which order is selected.
class TempLine {
public:
  TempLine(db::Query& query, int64_t recNo) : query_(query), keep_(query.recNo()) {
    query_.moveTo(recNo);
  }
  ~TempLine() { query_.moveTo(keep_); }
  TempLine(const TempLine&) = delete;
  TempLine& operator=(const TempLine&) = delete;

private:
  db::Query& query_;
  int64_t keep_;
};

} // namespace fv::review
