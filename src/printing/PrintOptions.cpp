#include "printing/PrintOptions.h"

#include "platform/files/IniFile.h"
#include "platform/files/WindowsPath.h"

namespace fv::printing {

namespace {
constexpr const char* kSecao = "CONFIGURACAO";
}

std::filesystem::path printOptionsFile(const std::filesystem::path& driveC) {
  // The path is written without its extension where the window reads it.
  return files::localPath(driveC, std::string("C:\\Quelbra\\ForcaVenda") + ".ini");
}

PrintOptions LerOpcoesImpressao(const std::filesystem::path& driveC) {
  files::IniFile ini(printOptionsFile(driveC));
  PrintOptions o;
  o.imprime = ini.readInteger(kSecao, "Imprime", 0) != 0;
  o.tpImpressora = ini.readInteger(kSecao, "TpImpressora", 0) != 0;
  return o;
}

void writePrintOptions(const std::filesystem::path& driveC, const PrintOptions& options) {
  auto path = printOptionsFile(driveC);
  files::forceDirectories(path.parent_path());
  files::IniFile ini(path);
  ini.writeBool(kSecao, "Imprime", options.imprime);
  ini.writeBool(kSecao, "TpImpressora", options.tpImpressora);
}

} // namespace fv::printing
