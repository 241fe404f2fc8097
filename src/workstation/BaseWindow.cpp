/*
 * Runs the base window's start-up work that is not widgets, plus its small desktop actions.
 * startBaseWindow calls RegistrarUsoTabela and then LimparPastasTemporarias, in that order. The
 * calculator and folder helpers stand alone and are called per key or label. Every Windows path is
 * mapped under Settings::driveC with files::localPath. Filesystem calls take error codes, so a
 * missing or unreadable path is skipped rather than thrown.
 */
#include "workstation/BaseWindow.h"

#include "app/ConfigFiles.h"
#include "platform/files/TextFile.h"
#include "platform/files/WindowsPath.h"
#include "platform/system/Process.h"
#include "platform/text/Cp1252.h"

#include <filesystem>

namespace fv::workstation {

namespace fs = std::filesystem;

void RegistrarUsoTabela(const Settings& settings, db::Connection& conexao) {
  std::error_code ec;
  // If exists fails, it sets ec and returns false, so the table statements still run.
  if (fs::exists(files::localPath(settings.driveC, kArquivoRotinas), ec)) return;
  // Both fail once the table and its column exist, which is the normal case.
  try {
    conexao.execute("CREATE TABLE cadusosis (    codID INT AUTO_INCREMENT,    rotina "
                    "VARCHAR(50),    data DATE,    hora TIME,   cnpj VARCHAR(20),   PRIMARY "
                    "KEY (codID) ) ENGINE = MyISAM ROW_FORMAT = DEFAULT");
  } catch (const std::exception&) {
  }
  try {
    conexao.execute("ALTER TABLE cadusosis ADD nome VARCHAR(20)");
  } catch (const std::exception&) {
  }
}

namespace {

// Deletes the files directly in a folder; folders and files in use stay.
void apagarArquivos(const fs::path& pasta) {
  std::error_code ec;
  // The loop stops at the first iteration error; an entry's own status error skips only that
  // entry.
  for (fs::directory_iterator it(pasta, ec), end; !ec && it != end; it.increment(ec)) {
    // symlink_status does not follow links, so a link to a folder counts as a non-directory and
    // the link itself is removed, not its target.
    auto tipo = it->symlink_status(ec).type();
    if (ec) continue;
    if (tipo == fs::file_type::directory) continue;
    std::error_code ignorado;
    fs::remove(it->path(), ignorado);
  }
}

} // namespace

void LimparPastasTemporarias(const Settings& settings) {
  auto host = findHostFile(settings);
  // A missing host file, or any other first line, skips all deletion.
  if (!host || files::LerPrimeiraLinha(*host) != "localhost") return;
  std::error_code ec;
  fs::path temp = files::localPath(settings.driveC, "c:\\temp\\");
  if (fs::is_directory(temp, ec)) apagarArquivos(temp);
  // No existence check here: on a missing folder the iterator fails and the loop does nothing.
  apagarArquivos(files::localPath(settings.driveC, "c:\\windows\\temp\\"));
}

void startBaseWindow(const Settings& settings, db::Connection& conexao) {
  RegistrarUsoTabela(settings, conexao);
  LimparPastasTemporarias(settings);
}

std::string desktopCalculator() {
  // The calculators of the common desktops, GNOME's first.
  for (const char* program : {"gnome-calculator", "kcalc", "mate-calc", "galculator",
                              "qalculate-gtk", "qalculate-qt", "speedcrunch", "xcalc"})
    if (sys::programExists(program)) return program;
  return {};
}

std::optional<Message> AbrirCalculadora(const Settings& settings) {
  // A configured program always wins, even when it is not installed; its start error is then
  // reported.
  const std::string programa =
      settings.calculatorProgram.empty() ? desktopCalculator() : settings.calculatorProgram;
  if (programa.empty())
    return Message{cp1252("Nenhuma calculadora foi encontrada neste computador. Peça ao "
                          "responsável pelo sistema que instale uma calculadora."),
                   cp1252("Atenção"), MessageIcon::Information, MessageButtons::Ok};
  std::string erro;
  if (sys::startProgram(programa, {}, &erro)) return std::nullopt;
  return Message{cp1252("Não foi possível abrir a calculadora: ") + erro, cp1252("Atenção"),
                 MessageIcon::Warning, MessageButtons::Ok};
}

bool AbrirPastaQueContem(const Settings& settings, const std::string& pastaWindows) {
  // Example: "c:\bkp\rotinas.txt" keeps "c:\bkp\"; a path ending in a backslash keeps all of it;
  // one with no backslash opens nothing.
  size_t barra = pastaWindows.rfind('\\');
  if (barra == std::string::npos) return false;
  return sys::openWithDesktop(
      files::localPath(settings.driveC, pastaWindows.substr(0, barra + 1)).string());
}

} // namespace fv::workstation
