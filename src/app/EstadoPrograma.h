#pragma once
// Program-wide state, kept for the life of the process and empty at start.
#include <cstdint>
#include <string>
#include <vector>

namespace fv {

struct EstadoPrograma {
  // Set by LerConfiguracaoSincronizador.
  std::string pastaEnvio;      // send folder (Windows path)
  std::string pastaImportacao; // import folder (Windows path)
  int64_t intervaloExportacaoMs = 1000;
  int64_t intervaloImportacaoMs = 1000;
  // BloquearForcaVendas of paramgerais, as text.
  std::string bloquearForcaVendas;

  // Import and printing state.
  std::string PedidoAtual;        // numped of the current order
  std::string TipoPedidoAtual;    // order type letter
  std::string FilialAtual;        // branch code of the current order
  std::string PedidoNovoNaSessao; // "S", "N" or empty
  bool PedidoFaturado = false;
  double QuantidadeAtendida = 0;
  double QuantidadeEmFalta = 0;
  // Memo3: the order numbers of the current import run, one a line.
  std::vector<std::string> pedidosImportados;

  // Automatic export happens only with a positive interval (0 minutes computes to a
  // negative one, which means "off").
  bool exportacaoAutomatica() const { return intervaloExportacaoMs > 0; }
};

} // namespace fv
