#pragma once
// The base window TfrmModelo without its widgets: its start-up steps and its support
// keys (F3 calculator, F12 remote support). The details window runs these first.
#include "app/RunObserver.h"
#include "app/Settings.h"
#include "platform/db/Connection.h"

#include <optional>

namespace fv::review {

// Marker: when it exists the usage-log table is not touched.
inline constexpr const char* kArquivoRotinas = "c:\\bkp\\rotinas.txt";
inline constexpr const char* kPastaSuporte = "c:\\bkp\\ATUALIZACAO\\";
inline constexpr const char* kProgramaSuporte = "c:\\bkp\\ATUALIZACAO\\AA_v3.exe";

// RegistrarUsoTabela: creates cadusosis and adds its column nome, each failure ignored
// (normally: they exist). Does nothing when "c:\bkp\rotinas.txt" exists.
void RegistrarUsoTabela(db::Connection& conexao);

// LimparPastasTemporarias: when the host file's first line is exactly "localhost" (this
// is the database server), deletes the files directly in "c:\temp\" and
// "c:\windows\temp\" under drive C; folders are skipped and a file that cannot be deleted
// is left silently. Throws std::runtime_error when the host file exists but cannot be
// read.
void LimparPastasTemporarias(const Settings& settings);

// The creation steps of the base window that are not widgets, in order:
// RegistrarUsoTabela, then the host file and LimparPastasTemporarias. The window then
// grows 25 pixels, sets the yellow focus colour, hint timing (yellow, 100 ms, 7000 ms),
// Enter as Tab. A throw (unreadable host file) goes to the error box and the remaining
// creation steps, the derived window's included, are skipped; the window still opens.
void IniciarJanelaModelo(const Settings& settings, db::Connection& conexao);

// F3: starts Settings::calculatorProgram. Returns the message to show when it is not
// configured or could not be started; nothing when it started.
std::optional<Message> AbrirCalculadora(const Settings& settings);

// How F12 ended (the messages have been shown through the observer).
enum class ResultadoSuporte {
  NaoConfigurado, // no https address or no valid SHA-256 in the settings
  Cancelado,      // the user answered No
  SemConexao,     // no connection to the server
  FalhaDownload,  // the download failed (silent)
  HashDiferente,  // the file's SHA-256 is not the configured one: not started
  Iniciado,       // the program was handed to the desktop to start
  FalhaInicio,    // it could not be started (silent)
};

// F12, BaixarSuporteRemoto, in its safe form: creates "c:\bkp\ATUALIZACAO\"; when
// AA_v3.exe is missing asks "Deseja baixar o programa Ammy Admin?" and downloads it only
// over https from Settings::supportUrl; it starts the program only when its SHA-256
// equals Settings::supportSha256 (a wrong file is never started; a wrong download is
// deleted). Without those settings it says the feature is not configured and downloads
// nothing. Asks and shows messages through ui; pumps ui while downloading.
ResultadoSuporte BaixarSuporteRemoto(const Settings& settings, RunObserver& ui);

// Label10 / Label11: opens, with the desktop's file manager, the folder that holds the
// given Windows folder (its path up to and including the last backslash, under drive C).
// False when nothing could open it.
bool AbrirPastaQueContem(const std::string& pastaWindows);

} // namespace fv::review
