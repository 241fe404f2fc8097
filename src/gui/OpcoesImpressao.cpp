#include "gui/OpcoesImpressao.h"

#include "platform/files/IniFile.h"
#include "platform/files/WindowsPath.h"

namespace fv::gui {

namespace {
constexpr const char* kSecao = "CONFIGURACAO";
}

std::filesystem::path arquivoOpcoesImpressao() {
  return files::localPath(std::string("C:\\Quelbra\\ForcaVenda") + ".ini");
}

OpcoesImpressao LerOpcoesImpressao() {
  files::IniFile ini(arquivoOpcoesImpressao());
  OpcoesImpressao o;
  o.imprime = ini.readInteger(kSecao, "Imprime", 0) != 0;
  o.tpImpressora = ini.readInteger(kSecao, "TpImpressora", 0) != 0;
  return o;
}

void GravarOpcoesImpressao(const OpcoesImpressao& opcoes) {
  auto path = arquivoOpcoesImpressao();
  files::forceDirectories(path.parent_path());
  files::IniFile ini(path);
  ini.writeBool(kSecao, "Imprime", opcoes.imprime);
  ini.writeBool(kSecao, "TpImpressora", opcoes.tpImpressora);
}

} // namespace fv::gui
