#pragma once
// The host and database files and the synchroniser's ini.
#include "app/EstadoPrograma.h"
#include "app/RunObserver.h"
#include "platform/db/Connection.h"

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>

namespace fv {

struct Settings;

// Fixed paths of the synchroniser, as Windows paths under drive C.
inline constexpr const char* kConfigSincronizador = "C:\\Zelmor\\Sincronizador\\ConfigOrdivo.ini";
inline constexpr const char* kPastaEnvio = "C:\\Zelmor\\Sincronizador\\Arquivos\\Enviar";
inline constexpr const char* kPastaBuscados = "C:\\Zelmor\\Sincronizador\\Arquivos\\Buscados";
// The database name the window definition carries when no database file exists.
inline constexpr const char* kBancoPadrao = "beleza";

// The host file is missing in both places. Carries the message box the user sees.
class ArquivoHostAusente : public std::runtime_error {
public:
  ArquivoHostAusente();
  Message message() const;
};

// "sys.txt" in the program's folder, else "bkp\sys.txt" at the root of drive C.
std::optional<std::filesystem::path> LocalizarArquivoHost(const Settings& settings);
// "banco.txt" in the program's folder, else "C:\bkp\banco.txt".
std::optional<std::filesystem::path> LocalizarArquivoBanco(const Settings& settings);

// Server and database of the connection from those files and the settings. Throws
// ArquivoHostAusente when there is no host file.
db::ConnectionParams ParametrosConexao(const Settings& settings);

// Reads "C:\Zelmor\Sincronizador\ConfigOrdivo.ini": timer intervals from its minutes,
// then the fixed send and import folders. A minutes key whose digits overflow a 32-bit
// integer throws ConversionError and changes nothing.
void LerConfiguracaoSincronizador(EstadoPrograma& estado);
bool ConfigSincronizadorExiste();

} // namespace fv
