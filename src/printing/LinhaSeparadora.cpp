#include "printing/LinhaSeparadora.h"

#include "platform/text/Cp1252.h"
#include "platform/text/Format.h"
#include "platform/text/TextRoutines.h"

namespace fv::printing {

void LinhaSeparadora(report::Document& documento, int row) {
  documento.print(row, 1, std::string(documento.setup().columns, '-'));
}

int nextItemRow(report::Document& documento, int row, int lastItemRow, int firstItemRow) {
  ++row;
  if (row <= lastItemRow) return row;
  LinhaSeparadora(documento, row);
  documento.print(row + 1, 1, "Continua....");
  LinhaSeparadora(documento, row + 2);
  documento.newPage();
  return firstItemRow;
}

void pagedTotals(report::Document& d, int firstRow, const TotalsLayout& l, const PrintedOrder& o,
                 double vlliquido) {
  const double gross = o.grossTotal();
  const double values[3] = {gross, gross - vlliquido, vlliquido};
  LinhaSeparadora(d, firstRow);
  d.print(firstRow + 1, 1, observationFirst(o.obs2), report::Style::Cpi20Bold);
  d.print(firstRow + 2, 1, observationSecond(o.obs2), report::Style::Cpi20Bold);
  d.print(firstRow + 3, 1, l.buyer, l.buyerStyle);
  for (int i = 0; i < 3; ++i) {
    d.print(firstRow + 1 + i, l.labelColumn, cp1252(l.labels[i]));
    d.printNumber(firstRow + 1 + i, l.numberColumn, "##,##0.00", values[i], l.numberStyle);
  }
  LinhaSeparadora(d, firstRow + 4);
}

std::string firstChars(std::string_view text, size_t n) {
  return std::string(text.substr(0, n));
}

std::string observationFirst(std::string_view obs2) {
  return "Obs.: " + firstChars(obs2, 100);
}

std::string observationSecond(std::string_view obs2) {
  return obs2.size() > 100 ? firstChars(obs2.substr(100), 100) : std::string();
}

std::string taxIdLine(std::string_view cnpj, std::string_view cpf) {
  const std::string trimmed = Trim(cnpj);
  if (!trimmed.empty() && trimmed[0] != '.') return "CNPJ....:" + std::string(cnpj);
  return "CPF.....:" + std::string(cpf);
}

} // namespace fv::printing
