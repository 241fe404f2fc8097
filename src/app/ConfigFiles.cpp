#include "app/ConfigFiles.h"

#include "app/FileAccess.h"
#include "app/Settings.h"
#include "platform/files/IniFile.h"
#include "platform/files/TextFile.h"
#include "platform/files/WindowsPath.h"
#include "platform/text/Cp1252.h"
#include "platform/text/Format.h"
#include "platform/text/TextRoutines.h"

namespace fv {

MissingHostFile::MissingHostFile(std::vector<std::filesystem::path> places)
    : std::runtime_error(
          "Está faltando o arquivo de configuração do sistema procure o responsável pelo "
          "sistema."),
      places_(std::move(places)) {}

Message MissingHostFile::message() const {
  std::string text = what();
  if (!places_.empty()) text += "\rProcurado em:";
  for (const auto& place : places_)
    text += "\r" + place.string();
  return {cp1252(text), cp1252("Atenção!"), MessageIcon::Error, MessageButtons::Ok};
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

std::optional<std::filesystem::path> findHostFile(const Settings& settings) {
  if (auto p = existing(files::findNoCase(settings.programDir, "sys.txt"))) return p;
  return existing(
      files::localPath(settings.driveC, std::string(kRaizDoWindows) + "\\bkp\\sys.txt"));
}

std::vector<std::filesystem::path> hostFilePlaces(const Settings& settings) {
  std::vector<std::filesystem::path> places;
  for (const auto& folder : settings.programDirsSearched)
    places.push_back(files::findNoCase(folder, "sys.txt"));
  if (settings.programDirsSearched.empty())
    places.push_back(files::findNoCase(settings.programDir, "sys.txt"));
  places.push_back(
      files::localPath(settings.driveC, std::string(kRaizDoWindows) + "\\bkp\\sys.txt"));
  return places;
}

std::optional<std::filesystem::path> findDatabaseFile(const Settings& settings) {
  if (auto p = existing(files::findNoCase(settings.programDir, "banco.txt"))) return p;
  return existing(files::localPath(settings.driveC, "C:\\bkp\\banco.txt"));
}

db::ConnectionParams connectionParams(const Settings& settings) {
  auto host = findHostFile(settings);
  if (!host) throw MissingHostFile(hostFilePlaces(settings));
  requireReadable(*host);
  db::ConnectionParams p;
  p.host = files::LerPrimeiraLinha(*host);
  p.database = kBancoPadrao;
  if (auto banco = findDatabaseFile(settings)) {
    requireReadable(*banco);
    p.database = files::LerPrimeiraLinha(*banco);
  }
  p.port = settings.dbPort;
  p.user = settings.dbUser;
  p.password = settings.dbPassword;
  p.socket = settings.dbSocket;
  p.tls = settings.dbTls == "verify" ? db::Tls::Verify
          : settings.dbTls == "on"   ? db::Tls::On
                                     : db::Tls::Off;
  if (p.tls != db::Tls::Off)
    for (const auto& [file, target] :
         {std::pair{&settings.dbTlsCa, &p.tlsCa}, std::pair{&settings.dbTlsCert, &p.tlsCert},
          std::pair{&settings.dbTlsKey, &p.tlsKey}}) {
      if (file->empty()) continue;
      requireReadable(*file);
      *target = file->string();
    }
  return p;
}

bool syncConfigExists(const std::filesystem::path& driveC) {
  return existing(files::localPath(driveC, kConfigSincronizador)).has_value();
}

void LerConfiguracaoSincronizador(const std::filesystem::path& driveC, SyncConfig& config) {
  files::IniFile ini(files::localPath(driveC, kConfigSincronizador));
  // The folders the synchroniser names are read but not used: the fixed ones win.
  std::string pastaImportacao =
      ini.readString("CONFIGURACAO", "PastaImportacao", config.importFolder);
  std::string pastaExportacao =
      ini.readString("CONFIGURACAO", "PastaExportacao", config.sendFolder);
  (void)pastaImportacao;
  (void)pastaExportacao;
  std::string timerImportacao = ini.readString("CONFIGURACAO", "TimerImportacao", "");
  std::string timerExportacao = ini.readString("CONFIGURACAO", "TimerExportacao", "");

  int64_t minutosExportacao = StrToInt(SomenteDigitos(timerExportacao));
  int64_t minutosImportacao = StrToInt(SomenteDigitos(timerImportacao));
  const int64_t rapidez = config.speedup > 0 ? config.speedup : 1;
  config.exportIntervalMs = (minutosExportacao * 60000 - 10000) / rapidez;
  config.importIntervalMs = (minutosImportacao * 60000 + 10000) / rapidez;
  config.sendFolder = kPastaEnvio;
  config.importFolder = kPastaBuscados;
}

} // namespace fv
