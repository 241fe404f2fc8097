#include "app/Configuracao.h"

#include "app/Settings.h"
#include "platform/text/Cp1252.h"
#include "platform/text/Format.h"
#include "platform/text/TextRoutines.h"
#include "platform/files/IniFile.h"
#include "platform/files/TextFile.h"
#include "platform/files/WindowsPath.h"

namespace fv {

ArquivoHostAusente::ArquivoHostAusente()
    : std::runtime_error(
          "Está faltando o arquivo de configuração do sistema procure o responsável pelo "
          "sistema.") {}

Message ArquivoHostAusente::message() const {
  return {cp1252(what()), cp1252("Atenção!"), MessageIcon::Error, MessageButtons::Ok};
}

namespace {

std::optional<std::filesystem::path> existing(const std::filesystem::path& p) {
  std::error_code ec;
  if (std::filesystem::is_regular_file(p, ec)) return p;
  return std::nullopt;
}

// RaizDoWindows: the first three characters of the Windows folder ("C:\").
const char* kRaizDoWindows = "C:\\";

} // namespace

std::optional<std::filesystem::path> LocalizarArquivoHost(const Settings& settings) {
  if (auto p = existing(files::findNoCase(settings.programDir, "sys.txt"))) return p;
  return existing(files::localPath(std::string(kRaizDoWindows) + "\\bkp\\sys.txt"));
}

std::optional<std::filesystem::path> LocalizarArquivoBanco(const Settings& settings) {
  if (auto p = existing(files::findNoCase(settings.programDir, "banco.txt"))) return p;
  return existing(files::localPath("C:\\bkp\\banco.txt"));
}

db::ConnectionParams ParametrosConexao(const Settings& settings) {
  auto host = LocalizarArquivoHost(settings);
  if (!host) throw ArquivoHostAusente();
  db::ConnectionParams p;
  p.host = files::LerPrimeiraLinha(*host);
  p.database = kBancoPadrao;
  if (auto banco = LocalizarArquivoBanco(settings)) p.database = files::LerPrimeiraLinha(*banco);
  p.port = settings.dbPort;
  p.user = settings.dbUser;
  p.password = settings.dbPassword;
  p.socket = settings.dbSocket;
  return p;
}

bool ConfigSincronizadorExiste() {
  return existing(files::localPath(kConfigSincronizador)).has_value();
}

void LerConfiguracaoSincronizador(EstadoPrograma& estado) {
  files::IniFile ini(files::localPath(kConfigSincronizador));
  // The folders the synchroniser names are read but not used: the fixed ones win.
  std::string pastaImportacao =
      ini.readString("CONFIGURACAO", "PastaImportacao", estado.pastaImportacao);
  std::string pastaExportacao =
      ini.readString("CONFIGURACAO", "PastaExportacao", estado.pastaEnvio);
  (void)pastaImportacao;
  (void)pastaExportacao;
  std::string timerImportacao = ini.readString("CONFIGURACAO", "TimerImportacao", "");
  std::string timerExportacao = ini.readString("CONFIGURACAO", "TimerExportacao", "");

  int64_t minutosExportacao = StrToInt(SomenteDigitos(timerExportacao));
  int64_t minutosImportacao = StrToInt(SomenteDigitos(timerImportacao));
  estado.intervaloExportacaoMs = minutosExportacao * 60000 - 10000;
  estado.intervaloImportacaoMs = minutosImportacao * 60000 + 10000;
  estado.pastaEnvio = kPastaEnvio;
  estado.pastaImportacao = kPastaBuscados;
}

} // namespace fv
