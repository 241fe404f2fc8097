#pragma once
// Numbers of the import: fields read with a point or a comma, quantities and money in
// integers scaled by 10 000, and the number texts written into statements.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace fv::importacao {

inline constexpr int64_t kEscala = 10000;

// A field read as a number: points become commas, then the Brazilian conversion.
// Throws ConversionError.
long double LerNumero(std::string_view campo);
// Multiplies by 10 000 and rounds to the nearest integer, ties to even. Throws
// ConversionError when the result does not fit.
int64_t Escalar(long double valor);
// Rounds to the nearest integer, ties to even, with the same range check.
int64_t Arredondar(long double valor);
long double Desescalar(int64_t escalado);

// The number text of a value: general format, 15 significant digits, with a point.
std::string TextoNumero(double valor);

// A number the program computed or the database gave, bare in a statement: a plain
// number, optionally with an exponent ("1.5E-5"). Anything else throws ConversionError.
std::string SqlNumero(std::string_view texto);
// A number field written bare in a statement: a point for a comma, then a plain number
// (sign, digits, a point and digits). Anything else throws ConversionError.
std::string plainNumber(std::string_view campo);
// "0" put in front of a numeric column's text (the ERP's way of making an empty text 0),
// point for comma, checked as above.
std::string SqlZeroMais(std::string_view textoColuna);

// The order time: the characters of field 15 after its date (11 to 19) read as a time,
// as "hh:mm:ss".
// Throws ConversionError.
std::string HoraPedido(std::string_view campo15);

// A field read as a number with "0" put in front (ValorBase of an item, the quantity of an
// audit-only item), from the field and what it read as by itself (nothing when it did not
// read): `otherwise` when the text with the "0" does not read.
double zeroPrefixedNumber(std::string_view campo, std::optional<long double> lido,
                          double otherwise);

} // namespace fv::importacao
