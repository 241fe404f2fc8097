#pragma once
// F12 of the base window: the remote-support program.
#include "app/RunObserver.h"
#include "app/Settings.h"

namespace fv::workstation {

inline constexpr const char* kPastaSuporte = "c:\\bkp\\ATUALIZACAO\\";
inline constexpr const char* kProgramaSuporte = "c:\\bkp\\ATUALIZACAO\\AA_v3.exe";

// How F12 ended (the messages have been shown through the observer).
enum class SupportResult {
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
// nothing. Asks and shows messages through ui; the download blocks the calling thread.
SupportResult BaixarSuporteRemoto(const Settings& settings, RunObserver& ui);

} // namespace fv::workstation
