#include "printing/LinhaSeparadora.h"

#include "platform/text/TextRoutines.h"

namespace fv::printing {

constexpr int kFirstItemRow = 16;

void LinhaSeparadora(report::Document& documento, int row) {
  documento.print(row, 1, std::string(documento.setup().columns, '-'));
}

int nextItemRow(report::Document& documento, int row, int lastItemRow) {
  ++row;
  if (row <= lastItemRow) return row;
  LinhaSeparadora(documento, row);
  documento.print(row + 1, 1, "Continua....");
  LinhaSeparadora(documento, row + 2);
  documento.newPage();
  return kFirstItemRow;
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
