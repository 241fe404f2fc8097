#pragma once
// How the writers turn columns into field texts: the column's text form, numbers with a
// decimal point, dates in the exchange file's formats, discount percentages.
#include "platform/db/Query.h"

#include <string>
#include <string_view>

namespace fv::exportacao {

// SomenteDigitos of the text read as a number (no digits reads 0).
double digitosComoNumero(std::string_view texto);

// FormatFloat with the decimal comma turned into a point.
std::string formatarComPonto(std::string_view mascara, double valor);

// The first n characters.
inline std::string_view corte(std::string_view texto, size_t n) {
  return texto.substr(0, n);
}

// (preco - menor) / preco x 100 as "0.00" with a point; "0" when it cannot be computed.
std::string percentualDesconto(double preco, double menor);

// A date or time column in a FormatDateTime pattern. A null reads as the zero date and
// time, 1899-12-30 00:00:00.
std::string dataFormatada(const db::Query& q, int coluna, std::string_view padrao);

// As above, but a null or zero date cannot be converted: throws ConversionError.
std::string dataObrigatoria(const db::Query& q, int coluna, std::string_view padrao);

} // namespace fv::exportacao
