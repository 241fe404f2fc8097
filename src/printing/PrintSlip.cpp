#include "printing/PrintSlip.h"

#include "platform/files/PublishedFile.h"
#include "platform/text/Cp1252.h"
#include "printing/AtivarImpressora.h"
#include "printing/ImprimirComanda.h"
#include "printing/SlipLines.h"

#include <algorithm>
#include <stdexcept>

namespace fv::printing {

namespace {

std::string lowerExtension(const std::filesystem::path& file) {
  std::string ext = file.extension().string();
  std::transform(ext.begin(), ext.end(), ext.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return ext;
}

// The slip as it would print, on a copy of the device set up from the settings file: the
// context's device and its port stay as they are.
void writeSlip(AppContext& ctx, const std::string& numped, const std::filesystem::path& file) {
  const std::string ext = lowerExtension(file);
  if (ext != ".txt" && ext != ".prn")
    throw std::runtime_error(cp1252("Extensão de saída não suportada para a comanda: ") +
                             file.string() + " (use .txt ou .prn)");
  pos::PosPrinter device;
  device.config = ctx.posPrinter.config;
  std::string refusedPort; // a port this machine does not know matters to no file
  PosSettings panel =
      LerConfigImpressora(posSettingsFile(ctx.settings.driveC), device, &refusedPort);
  panel.port.clear(); // only the bytes are wanted
  applyPanel(panel, device);
  device.buffer =
      buildSlip(ctx.conexao, numped, panel.columns, device.config.modelo, ctx.clock.now());
  if (ext == ".prn") return files::publishFile(file, device.bytesDoBuffer());
  std::string text;
  for (const std::string& line : device.buffer)
    text += line + "\r\n";
  files::publishFile(file, text);
}

} // namespace

void printSlip(AppContext& ctx, const std::string& numped,
               const std::optional<std::filesystem::path>& output) {
  if (output) return writeSlip(ctx, numped, *output);
  SlipPrinter printer{ctx.posPrinter, {}, posSettingsFile(ctx.settings.driveC)};
  ctx.posPrinter.setLogFolder(ctx.settings.programDir);
  // Without a panel on screen, the values it would hold are the file's, as the window
  // reads them at its creation.
  if (!ctx.posPrinter.ativo())
    printer.panel = LerConfigImpressora(printer.settingsFile, printer.device);
  ImprimirComanda(ctx.conexao, numped, printer, ctx.clock.now());
}

} // namespace fv::printing
