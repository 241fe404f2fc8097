#include "printing/TestPrint.h"

#include "platform/text/Cp1252.h"

#include <algorithm>

namespace fv::printing {

std::vector<std::string> testPrintLines(const pos::PosConfig& c) {
  const int columns = std::max(c.ColunasFonteNormal, 1);
  std::string ruler;
  for (int i = 1; i <= columns; ++i)
    ruler += static_cast<char>('0' + i % 10);
  auto name = [](std::string_view n) { return std::string(n); };
  return {"</zera>",
          "<n><e></ce>TESTE DE IMPRESSAO",
          "</ae></fn>",
          "</linha_simples>",
          "MODELO: " + name(pos::modelNames()[static_cast<size_t>(c.modelo)]),
          cp1252("PÁGINA DE CÓDIGO: ") +
              name(pos::codePageNames()[static_cast<size_t>(c.paginaDeCodigo)]),
          "COLUNAS: " + std::to_string(columns),
          ruler,
          "</linha_simples>",
          cp1252("ÁÉÍÓÚ ÀÂÊÔ ÃÕ Ç Ü"),
          cp1252("áéíóú àâêô ãõ ç ü"),
          cp1252("ª º ° ¢ £ § ½"),
          "</linha_simples>",
          "<n>NEGRITO",
          "</fn>",
          "<e>EXPANDIDO",
          "</fn>",
          "</ce>CENTRO",
          "</ad>DIREITA",
          "</ae>ESQUERDA",
          "</ce><code39>FV-12345</code39>",
          "</ae></fn>",
          "</linha_simples>",
          " ",
          " ",
          "</corte_total>"};
}

} // namespace fv::printing
