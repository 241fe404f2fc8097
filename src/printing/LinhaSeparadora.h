#pragma once
// What the three page documents share on paper: the separator row, the page-break rule
// of the paged layouts and the observation rows.
#include "platform/report/Document.h"
#include "printing/ConsultaPedidoImpressao.h"

#include <string>
#include <string_view>

namespace fv::printing {

// A row of "-" as wide as the document, at column 1 in the default style.
void LinhaSeparadora(report::Document& documento, int row);

// The row after an item. When it passes the page's last item row, the page ends with a
// separator, "Continua...." and another separator, a new page starts (its header runs)
// and the items go on at firstItemRow.
int nextItemRow(report::Document& documento, int row, int lastItemRow, int firstItemRow = 16);

// "Obs.: " + characters 1-100, and characters 101-200, of obs2.
std::string observationFirst(std::string_view obs2);
std::string observationSecond(std::string_view obs2);

// The totals block of the paged layouts from firstRow: the two observation rows and the
// buyer's row at column 1, and beside them the gross total, the discount (gross total -
// vlliquido) and the net total, each a label in the default style and a number.
struct TotalsLayout {
  std::string buyer; // "Comprador:___...Qtde: " and the quantity total
  report::Style buyerStyle;
  int labelColumn;
  const char* labels[3]; // UTF-8
  int numberColumn;
  report::Style numberStyle;
};
void pagedTotals(report::Document& documento, int firstRow, const TotalsLayout& layout,
                 const PrintedOrder& pedido, double vlliquido);

// A text cut to its first n characters.
std::string firstChars(std::string_view text, size_t n);

// The tax-id row: "CNPJ....:" + cnpj when the trimmed cnpj is set and does not begin with
// ".", otherwise "CPF.....:" + cpf.
std::string taxIdLine(std::string_view cnpj, std::string_view cpf);

} // namespace fv::printing
