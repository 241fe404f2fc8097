// F12 of the base window: the remote-support program, fetched only over https and
// started only when it is exactly the configured file.
#include "workstation/BaixarSuporteRemoto.h"

#include "platform/files/WindowsPath.h"
#include "platform/system/Download.h"
#include "platform/system/Process.h"
#include "platform/system/Sha256.h"
#include "platform/text/Cp1252.h"
#include "platform/text/TextRoutines.h"

#include <filesystem>

namespace fv::workstation {

namespace fs = std::filesystem;

namespace {

// Accepts exactly 64 lowercase hex digits; the configured digest is trimmed and lowercased before
// it reaches here, so an uppercase value with spaces passes while a 63-digit one fails.
bool sha256Valido(const std::string& hex) {
  return hex.size() == 64 && hex.find_first_not_of("0123456789abcdef") == std::string::npos;
}

void informar(RunObserver& ui, const char* texto, MessageIcon icone = MessageIcon::Information) {
  ui.ask({cp1252(texto), cp1252("Atenção"), icone, MessageButtons::Ok});
}

void naoConfigurado(RunObserver& ui) {
  informar(ui, "O suporte remoto não está configurado neste computador. Peça ao responsável "
               "pelo sistema o endereço seguro (https) do programa de suporte remoto e a sua "
               "assinatura SHA-256.");
}

} // namespace

SupportResult BaixarSuporteRemoto(const Settings& settings, RunObserver& ui) {
  files::forceDirectories(files::localPath(settings.driveC, kPastaSuporte));
  fs::path programa = files::localPath(settings.driveC, kProgramaSuporte);
  const std::string esperado = LowerCase(Trim(settings.supportSha256));
  // A download needs both an https address and a well-formed digest; a program already on disk is
  // checked further down with the digest alone.
  const bool configurado = sys::isHttpsUrl(settings.supportUrl) && sha256Valido(esperado);

  std::error_code ec;
  // If exists itself fails it sets ec and returns false, so an unreadable path is handled as a
  // missing program and goes down the download path.
  if (!fs::exists(programa, ec)) {
    if (!configurado) {
      naoConfigurado(ui);
      return SupportResult::NaoConfigurado;
    }
    if (ui.ask({cp1252("Deseja baixar o programa Ammy Admin?"), cp1252("Atenção"),
                MessageIcon::Question, MessageButtons::YesNo}) != Answer::Yes)
      return SupportResult::Cancelado;

    // Fetched beside the final name, which it takes only once its digest is right.
    fs::path parcial = programa;
    parcial += ".part";
    // Any status other than the three named ones ends the call with no message.
    switch (sys::downloadHttps(settings.supportUrl, parcial)) {
    case sys::DownloadStatus::Ok:
      break;
    case sys::DownloadStatus::NoConnection:
      informar(ui, "Não há conectividade com a internet");
      return SupportResult::SemConexao;
    case sys::DownloadStatus::NoCurl:
      informar(ui, "O programa curl não está instalado: não é possível baixar o suporte remoto.",
               MessageIcon::Warning);
      return SupportResult::FalhaDownload;
    default:
      return SupportResult::FalhaDownload; // a failed download is silent
    }
    // On a wrong digest the partial file is removed, so the final name never holds an unchecked
    // download.
    if (sys::sha256File(parcial) != esperado) {
      fs::remove(parcial, ec);
      informar(ui, "O programa baixado não confere com o SHA-256 configurado e foi apagado.",
               MessageIcon::Warning);
      return SupportResult::HashDiferente;
    }
    // If the rename fails, the partial file is removed and nothing is started.
    fs::rename(parcial, programa, ec);
    if (ec) {
      fs::remove(parcial, ec);
      return SupportResult::FalhaDownload;
    }
    informar(ui, "Versão baixada com sucesso.\r\rNa pasta:\rc:\\bkp\\ATUALIZACAO\\");
  }

  // Reached both after a fresh download and when the program was already there; for an existing
  // file only the digest matters, not the address.
  if (!sha256Valido(esperado)) {
    naoConfigurado(ui);
    return SupportResult::NaoConfigurado;
  }
  // A file that is not the configured one never runs; it goes, so the next F12 can fetch
  // the right one.
  if (sys::sha256File(programa) != esperado) {
    fs::remove(programa, ec);
    informar(ui,
             "O programa de suporte remoto na pasta c:\\bkp\\ATUALIZACAO\\ não confere com o "
             "SHA-256 configurado: não foi iniciado e foi apagado.",
             MessageIcon::Warning);
    return SupportResult::HashDiferente;
  }
  // Iniciado means only that the desktop accepted the file to open, not that the program ran.
  return sys::openWithDesktop(programa.string()) ? SupportResult::Iniciado
                                                 : SupportResult::FalhaInicio;
}

} // namespace fv::workstation
