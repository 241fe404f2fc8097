#pragma once
// The host and database files, the synchroniser's ini and the connection they describe.
#include "app/RunObserver.h"
#include "app/SyncConfig.h"
#include "platform/db/Connection.h"

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace fv {

struct Settings;

// Fixed paths of the synchroniser, as Windows paths under drive C.
inline constexpr const char* kConfigSincronizador = "C:\\Zelmor\\Sincronizador\\ConfigOrdivo.ini";
inline constexpr const char* kPastaEnvio = "C:\\Zelmor\\Sincronizador\\Arquivos\\Enviar";
inline constexpr const char* kPastaBuscados = "C:\\Zelmor\\Sincronizador\\Arquivos\\Buscados";
// The database name the window definition carries when no database file exists.
inline constexpr const char* kBancoPadrao = "beleza";

// The host file is missing in both places. Carries the message box the user sees, which
// also names the places looked in.
class MissingHostFile : public std::runtime_error {
public:
  explicit MissingHostFile(std::vector<std::filesystem::path> places = {});
  Message message() const;

private:
  std::vector<std::filesystem::path> places_;
};

// Where the host file is looked for, in order: each folder the program's folder was chosen
// from, then "bkp\sys.txt" at the root of drive C.
std::vector<std::filesystem::path> hostFilePlaces(const Settings& settings);

// "sys.txt" in the program's folder, else "bkp\sys.txt" at the root of drive C.
std::optional<std::filesystem::path> findHostFile(const Settings& settings);
// "banco.txt" in the program's folder, else "C:\bkp\banco.txt".
std::optional<std::filesystem::path> findDatabaseFile(const Settings& settings);

// Server and database of the connection from those files and the settings. Throws
// MissingHostFile when there is no host file.
db::ConnectionParams connectionParams(const Settings& settings);

// Reads "C:\Zelmor\Sincronizador\ConfigOrdivo.ini": timer intervals from its minutes,
// then the fixed send and import folders. A minutes key whose digits overflow a 32-bit
// integer throws ConversionError and changes nothing.
void LerConfiguracaoSincronizador(const std::filesystem::path& driveC, SyncConfig& config);
bool syncConfigExists(const std::filesystem::path& driveC);

} // namespace fv
