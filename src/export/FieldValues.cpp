#include "export/FieldValues.h"

#include "platform/db/ValueParsing.h"
#include "platform/text/Cp1252.h"
#include "platform/text/ErrorText.h"
#include "platform/text/Errors.h"
#include "platform/text/TextRoutines.h"

#include <cmath>

namespace fv::exportacao {

namespace {

constexpr DateTime kDataZero{1899, 12, 30};

bool lerHora(std::string_view t, DateTime& dt) {
  // The server's TIME text: [-]h..h:mm:ss[.ffffff]. Hours past a day wrap, as a
  // time-of-day value does.
  if (!t.empty() && t[0] == '-') t.remove_prefix(1);
  size_t c1 = t.find(':');
  if (c1 == std::string_view::npos || c1 == 0 || t.size() < c1 + 6) return false;
  int h = 0;
  for (size_t i = 0; i < c1; ++i) {
    if (t[i] < '0' || t[i] > '9') return false;
    h = h * 10 + (t[i] - '0');
  }
  auto dois = [&](size_t p) {
    return (t[p] >= '0' && t[p] <= '9' && t[p + 1] >= '0' && t[p + 1] <= '9')
               ? (t[p] - '0') * 10 + (t[p + 1] - '0')
               : -1;
  };
  int m = dois(c1 + 1), s = dois(c1 + 4);
  if (m < 0 || s < 0) return false;
  dt.hour = h % 24;
  dt.minute = m;
  dt.second = s;
  return true;
}

// Nothing for a null or zero date.
bool lerData(const db::Query& q, int coluna, DateTime& dt) {
  if (q.isNull(coluna)) return false;
  std::string_view bruto = q.raw(coluna);
  if (q.columns()[coluna].kind == db::ColumnKind::Time) {
    dt = kDataZero;
    return lerHora(bruto, dt);
  }
  auto lida = db::parseServerDateTime(bruto);
  if (!lida) return false;
  dt = *lida;
  return true;
}

} // namespace

double digitosComoNumero(std::string_view texto) {
  return StrToFloat(SomenteDigitos(texto));
}

std::string formatarComPonto(std::string_view mascara, double valor) {
  return VirgulaParaPonto(FormatFloat(mascara, valor));
}

std::string percentualDesconto(double preco, double menor) {
  if (preco == 0) return "0";
  double p = (preco - menor) / preco * 100;
  if (!std::isfinite(p)) return "0";
  return formatarComPonto("0.00", p);
}

std::string dataFormatada(const db::Query& q, int coluna, std::string_view padrao) {
  DateTime dt;
  if (!lerData(q, coluna, dt)) dt = kDataZero;
  return FormatDateTime(padrao, dt);
}

std::string dataObrigatoria(const db::Query& q, int coluna, std::string_view padrao) {
  DateTime dt;
  if (!lerData(q, coluna, dt))
    throw ConversionError(quoted(q.text(coluna)) + cp1252(" não é uma data e hora válida"));
  return FormatDateTime(padrao, dt);
}

} // namespace fv::exportacao
