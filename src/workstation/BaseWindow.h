#pragma once
// The base window TfrmModelo without its widgets: its start-up steps, F3 (calculator) and
// the folder links. F12 is BaixarSuporteRemoto. The details window runs these first.
#include "app/RunObserver.h"
#include "app/Settings.h"
#include "platform/db/Connection.h"

#include <optional>

namespace fv::workstation {

// Marker: when it exists the usage-log table is not touched.
inline constexpr const char* kArquivoRotinas = "c:\\bkp\\rotinas.txt";

// RegistrarUsoTabela: creates cadusosis and adds its column nome, each failure ignored
// (normally: they exist). Does nothing when "c:\bkp\rotinas.txt" exists.
void RegistrarUsoTabela(const Settings& settings, db::Connection& conexao);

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
void startBaseWindow(const Settings& settings, db::Connection& conexao);

// The first common desktop calculator found in PATH, or empty.
std::string desktopCalculator();
// F3: starts Settings::calculatorProgram, or without one the desktop's calculator. Returns
// the message to show when no calculator is found or it does not start.
std::optional<Message> AbrirCalculadora(const Settings& settings);

// Label10 / Label11: opens, with the desktop's file manager, the folder that holds the
// given Windows folder (its path up to and including the last backslash, under drive C).
// False when nothing could open it.
bool AbrirPastaQueContem(const Settings& settings, const std::string& pastaWindows);

} // namespace fv::workstation
