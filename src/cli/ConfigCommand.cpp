// `forcavendas config`: which settings folder is in use and why, the folders passed over,
// the files read, and each setting with where its value came from (secrets hidden). It
// needs neither the database nor the single-instance lock.
#include "app/ConfigFiles.h"
#include "app/FileAccess.h"
#include "app/Settings.h"
#include "cli/ConfigReport.h"
#include "cli/Runs.h"
#include "cli/StderrLines.h"
#include "platform/files/TextFile.h"
#include "platform/files/WindowsPath.h"
#include "platform/text/Cp1252.h"
#include "platform/text/ErrorText.h"

#include <iomanip>

namespace fv::cli {

namespace fs = std::filesystem;

namespace {

std::string u(std::string_view cp1252Text) {
  return toUtf8(escapeControls(cp1252Text));
}

std::string sourceText(const SettingOrigin& o) {
  switch (o.source) {
  case SettingOrigin::Source::Environment:
    return "ambiente " + o.variable;
  case SettingOrigin::Source::File:
    return "arquivo";
  case SettingOrigin::Source::Default:
    break;
  }
  return o.note.empty() ? "padrão" : "padrão: " + o.note;
}

std::string valueText(const SettingOrigin& o) {
  if (o.secret) return o.value.empty() ? "(vazia)" : "(definida, oculta)";
  return o.value.empty() ? "(nenhum)" : u(o.value);
}

// A first-line file: where it was found and its line, or why not.
void firstLineFile(std::ostream& out, std::ostream& err, const char* what,
                   const std::optional<fs::path>& file, const std::string& absent, bool& ok) {
  out << "  " << what << ": ";
  if (!file) {
    out << absent << '\n';
    return;
  }
  out << file->string();
  try {
    requireReadable(*file);
    out << ": '" << u(files::LerPrimeiraLinha(*file)) << "'\n";
  } catch (const std::exception& e) {
    out << ": " << u(e.what()) << '\n';
    stderrLine(err, u(e.what()));
    ok = false;
  }
}

std::string placesText(const Settings& settings) {
  std::string places;
  for (const fs::path& p : hostFilePlaces(settings))
    places += (places.empty() ? "" : ", ") + p.string();
  return places;
}

} // namespace

int printConfig(const Environment& env, const ProgramFolderInputs& inputs, std::ostream& out,
                std::ostream& err) {
  const ProgramFolders folders = resolveProgramFolders(inputs);
  out << "Pasta de configurações: " << folders.chosen.string() << '\n'
      << "  escolhida por: " << u(folders.reason) << '\n';
  if (!folders.looks.empty()) {
    out << "Procurada em:\n";
    for (const FolderLook& look : folders.looks)
      out << "  " << look.folder.string() << ": " << u(look.found)
          << (look.folder == folders.chosen ? " (em uso)" : "") << '\n';
  }

  Settings settings;
  try {
    settings = Settings::load(env, inputs);
  } catch (const std::exception& e) {
    stderrLine(err, u(e.what()));
    return kFailure;
  }
  for (const std::string& w : settings.warnings)
    stderrLine(err, u(w), LogLevel::Warning);

  bool ok = true;
  out << "Arquivos:\n";
  firstLineFile(out, err, "servidor (sys.txt)", findHostFile(settings),
                "nenhum; procurado em " + placesText(settings), ok);
  firstLineFile(out, err, "banco de dados (banco.txt)", findDatabaseFile(settings),
                std::string("nenhum: '") + kBancoPadrao + "'", ok);
  out << "  configurações (forcavendas.ini): ";
  if (settings.settingsFile.empty())
    out << "nenhum: " << (folders.chosen / "forcavendas.ini").string() << " nem "
        << (settings.driveC / "bkp" / "forcavendas.ini").string() << '\n';
  else
    out << settings.settingsFile.string() << " (" << permissionsText(settings.settingsFile)
        << ")\n";
  out << "  sincronizador (ConfigOrdivo.ini): ";
  const fs::path ini = files::localPath(settings.driveC, kConfigSincronizador);
  if (!syncConfigExists(settings.driveC)) {
    out << "não existe: " << ini.string() << '\n';
  } else {
    SyncConfig sync;
    try {
      LerConfiguracaoSincronizador(settings.driveC, sync);
      out << ini.string() << ": exportação "
          << (sync.automaticExport() ? "a cada " + std::to_string(sync.exportIntervalMs) + " ms"
                                     : std::string("desligada"))
          << ", importação a cada " << sync.importIntervalMs << " ms\n";
    } catch (const std::exception& e) {
      out << ini.string() << ": " << u(e.what()) << '\n';
      ok = false;
    }
  }

  out << "Configurações:\n";
  size_t width = 0;
  for (const SettingOrigin& o : settings.origins)
    width = std::max(width, o.name.size());
  for (const SettingOrigin& o : settings.origins)
    out << "  " << std::left << std::setw(static_cast<int>(width)) << o.name << "  " << valueText(o)
        << "  [" << sourceText(o) << "]\n";
  return ok ? kSuccess : kFailure;
}

int runConfig(std::ostream& out, std::ostream& err) {
  const Environment env = processEnvironment();
  return printConfig(env, ProgramFolderInputs::fromEnvironment(env), out, err);
}

} // namespace fv::cli
