#include "import/Numbers.h"

#include "platform/db/Connection.h"
#include "platform/text/ErrorText.h"
#include "platform/text/Errors.h"
#include "platform/text/Format.h"
#include "platform/text/TextRoutines.h"
#include "platform/text/TimeParsing.h"

#include <cmath>

namespace fv::importacao {

long double LerNumero(std::string_view campo) {
  // Item values are priced in extended precision before they are scaled.
  return StrToFloatExtended(PontoParaVirgula(campo));
}

double zeroPrefixedNumber(std::string_view campo, std::optional<long double> lido,
                          double otherwise) {
  if (lido) {
    // A field that reads takes a "0" in front unchanged, unless it starts with a blank or a
    // sign: "0 5" and "0-5" read as nothing.
    const bool spoiled = !campo.empty() && (campo[0] == ' ' || campo[0] == '+' || campo[0] == '-');
    return spoiled ? otherwise : static_cast<double>(*lido);
  }
  // One that does not read may with the "0": an empty field reads as 0.
  try {
    return static_cast<double>(LerNumero("0" + std::string(campo)));
  } catch (const ConversionError&) {
    return otherwise;
  }
}

int64_t Arredondar(long double v) {
  // Beyond 2^63 there is no integer to hold the value: the item cannot be priced.
  if (!std::isfinite(v) || std::fabs(v) >= 9.2e18L)
    throw ConversionError("Invalid floating point operation: " + FloatToStr(double(v)) +
                          " does not fit an integer");
  return std::llrint(v); // the default rounding mode: to nearest, ties to even
}

int64_t Escalar(long double valor) {
  return Arredondar(valor * kEscala);
}

long double Desescalar(int64_t escalado) {
  return static_cast<long double>(escalado) / kEscala;
}

std::string TextoNumero(double valor) {
  return VirgulaParaPonto(FloatToStr(valor));
}

std::string SqlNumero(std::string_view texto) {
  size_t e = texto.find_first_of("Ee");
  if (e == std::string_view::npos) return db::sqlNumber(texto);
  db::sqlNumber(texto.substr(0, e));
  std::string_view expoente = texto.substr(e + 1);
  if (!expoente.empty() && (expoente[0] == '-' || expoente[0] == '+')) expoente.remove_prefix(1);
  if (expoente.empty() || expoente.find_first_not_of("0123456789") != std::string_view::npos)
    throw ConversionError(quoted(texto) + " is not a valid number");
  return std::string(texto);
}

std::string plainNumber(std::string_view campo) {
  return db::sqlNumber(VirgulaParaPonto(campo));
}

std::string SqlZeroMais(std::string_view textoColuna) {
  if (textoColuna.empty()) return "0";
  // "0" and a checked number: "012.5", or "0-3" for a negative value, both read by the
  // server as the column's value.
  return "0" + SqlNumero(VirgulaParaPonto(textoColuna));
}

std::string HoraPedido(std::string_view campo15) {
  // The time starts after the 10-character date and its blank. Characters 11 to 19 hold
  // the blank and the whole "hh:mm:ss"; stopping at 18 would lose the units of the
  // seconds (14:32:19 stored as 14:32:01).
  std::string_view hora = campo15.size() > 10 ? campo15.substr(10, 9) : std::string_view();
  return FormatDateTime("hh:nn:ss", StrToTime(hora));
}

} // namespace fv::importacao
