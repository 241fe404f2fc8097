#include "import/Numbers.h"

#include "platform/db/Connection.h"
#include "platform/text/ErrorText.h"
#include "platform/text/Errors.h"
#include "platform/text/Format.h"
#include "platform/text/TextRoutines.h"
#include "platform/text/TimeParsing.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace fv::importacao {

long double LerNumero(std::string_view campo) {
  const std::string texto = PontoParaVirgula(campo);
  const double aproximado = StrToFloat(texto); // accepts or refuses as the framework does
  // The framework keeps the value in extended precision; so do we, where the platform has it.
  std::string simples;
  for (char c : texto)
    if (c != ' ' && !(c == '+' && simples.empty())) simples += c == ',' ? '.' : c;
  long double valor = 0;
  auto r = std::from_chars(simples.data(), simples.data() + simples.size(), valor);
  if (r.ec != std::errc() || r.ptr != simples.data() + simples.size()) return aproximado;
  return valor;
}

int64_t Arredondar(long double v) {
  // Beyond 2^63 the integer does not exist; the framework raises an invalid operation.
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

double ValorBase(std::string_view campo7) {
  try {
    return static_cast<double>(LerNumero("0" + std::string(campo7)));
  } catch (const ConversionError&) {
    return 0;
  }
}

} // namespace fv::importacao
