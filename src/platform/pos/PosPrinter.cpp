#include "platform/pos/PosPrinter.h"

#include "platform/pos/CommandSet.h"
#include "platform/pos/PosError.h"
#include "platform/pos/PosLog.h"
#include "platform/pos/PrinterStatus.h"
#include "platform/pos/TagTranslator.h"
#include "platform/text/Cp1252.h"

namespace fv::pos {

PosPrinter::PosPrinter() = default;
PosPrinter::~PosPrinter() = default;
PosPrinter::PosPrinter(PosPrinter&&) noexcept = default;
PosPrinter& PosPrinter::operator=(PosPrinter&&) noexcept = default;

void PosPrinter::setModelo(int index) {
  if (index < 0 || index >= kModelCount)
    throw PosError(cp1252("Modelo de impressora inválido: ") + std::to_string(index));
  config.modelo = static_cast<Modelo>(index);
}

void PosPrinter::setPorta(const std::string& text) {
  if (!text.empty()) parsePort(text); // no port at all is a state, refused only by activation
  if (text != config.porta) kept_.reset();
  config.porta = text;
}

void PosPrinter::setPaginaDeCodigo(int index) {
  if (index < 0 || index >= kCodePageCount)
    throw PosError(cp1252("Página de código inválida: ") + std::to_string(index));
  config.paginaDeCodigo = static_cast<PaginaDeCodigo>(index);
}

void PosPrinter::setDeviceParams(const std::string& text) {
  config.serial = parseSerialParams(text, config.serial);
}

bool PosPrinter::portaSerial() const {
  return isSerialPort(config.porta);
}

std::unique_ptr<Port> PosPrinter::open() const {
  return openPort(parsePort(config.porta), config.serial, kJobTitle);
}

void PosPrinter::ativar() {
  if (active_) return;
  auto port = open();
  auto kind = parsePort(config.porta).kind;
  bool keep = !config.ControlePorta &&
              (kind == PortKind::Serial || kind == PortKind::Device || kind == PortKind::File);
  kept_ = keep ? std::move(port) : nullptr;
  active_ = true;
}

void PosPrinter::desativar() {
  kept_.reset();
  active_ = false;
}

std::string PosPrinter::bytesDoBuffer() const {
  return translateJob(buffer, config);
}

void PosPrinter::send(Port& port, const std::string& bytes) const {
  const CommandSet* cmd = commandSet(familyOf(config.modelo));
  if (config.VerificarImpressora && port.twoWay() && cmd && cmd->status != StatusRequest::None)
    requireReady(port, cmd->status, config.porta);
  if (config.LinhasBuffer <= 0) {
    port.write(bytes);
  } else {
    // A slow printer gets the job a few lines at a time.
    size_t start = 0;
    while (start < bytes.size()) {
      size_t end = start;
      for (int n = 0; n < config.LinhasBuffer; ++n) {
        size_t lf = bytes.find('\n', end);
        if (lf == std::string::npos) {
          end = bytes.size();
          break;
        }
        end = lf + 1;
      }
      port.write(std::string_view(bytes).substr(start, end - start));
      start = end;
    }
  }
  port.finish();
}

void PosPrinter::imprimir() {
  if (!active_) throw PosError(cp1252("A impressora não está ativa"));
  std::string bytes = bytesDoBuffer();
  if (kept_) {
    send(*kept_, bytes);
  } else {
    auto port = open();
    send(*port, bytes);
  }
  if (!config.ArqLOG.empty()) {
    std::filesystem::path log(config.ArqLOG);
    if (log.is_relative()) log = logFolder_ / log;
    appendJobLog(log, localNow(), config.porta, bytes);
  }
}

} // namespace fv::pos
