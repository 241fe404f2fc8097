#pragma once
// The POS printer device: its settings, activation (opening the port), a buffer of
// lines and the print call that sends them translated to the model's commands.
#include "platform/pos/Port.h"
#include "platform/pos/PosConfig.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace fv::pos {

class PosPrinter {
public:
  PosPrinter();
  ~PosPrinter();
  PosPrinter(PosPrinter&&) noexcept;
  PosPrinter& operator=(PosPrinter&&) noexcept;

  // The settings; a change reaches the printer with the next job. Port and model go
  // through their setters, which check them.
  PosConfig config;

  // The model by its index in the model list; throws PosError (model kept) when there
  // is no such index.
  void setModelo(int index);
  // Takes the text as the port when it names one (or is empty); throws PosError (port
  // kept) when it does not. An open port is closed: the next job opens the new one.
  void setPorta(const std::string& text);
  const std::string& porta() const { return config.porta; }
  // The code page by its index in the code-page list; throws PosError when out of range.
  void setPaginaDeCodigo(int index);
  // The serial settings as the settings file keeps them.
  std::string deviceParams() const { return formatSerialParams(config.serial); }
  void setDeviceParams(const std::string& text);
  bool portaSerial() const; // the port is a serial device

  // Opens the port to see that it works (and keeps it open between jobs unless
  // "ControlePorta" is on, or it is a network or CUPS port). Throws PosError.
  void ativar();
  void desativar();
  bool ativo() const { return active_; }

  std::vector<std::string> buffer; // lines of the next job, tags included

  // The bytes a job of the buffer sends (nothing is opened or written).
  std::string bytesDoBuffer() const;
  // Sends the buffer with tags translated and the code page converted, one copy, after
  // the status check on two-way ports; appends the job to the log file when one is set.
  // Throws PosError when inactive, when the printer is not ready or the port fails.
  void imprimir();

  // A relative log file name is taken from this folder (the program's).
  void setLogFolder(std::filesystem::path folder) { logFolder_ = std::move(folder); }
  static constexpr const char* kJobTitle = "ForcaVendas";

private:
  std::unique_ptr<Port> open() const;
  void send(Port& port, const std::string& bytes) const;

  bool active_ = false;
  std::unique_ptr<Port> kept_; // the port held open between jobs
  std::filesystem::path logFolder_;
};

} // namespace fv::pos
