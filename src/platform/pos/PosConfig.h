#pragma once
// What the POS printer device is set to: model, port, layout, tag handling, code page and
// the barcode, QR code, logo and drawer settings.
#include "platform/pos/SerialParams.h"

#include <array>
#include <string>
#include <string_view>

namespace fv::pos {

// The models, in the order the settings file stores them by index.
enum class Modelo {
  ppTexto,
  ppEscPosEpson,
  ppEscBematech,
  ppEscDaruma,
  ppEscVox,
  ppEscDiebold,
  ppEscEpsonP2,
  ppCustomPos,
  ppEscPosStar,
  ppEscZJiang,
  ppEscGPrinter,
  ppEscDatecs,
  ppEscSunmi,
  ppExterno,
};
inline constexpr int kModelCount = 14;
const std::array<std::string_view, kModelCount>& modelNames();

// The code pages, in the order the settings file stores them by index.
enum class PaginaDeCodigo { pcNone, pc437, pc850, pc852, pc860, pcUTF8, pc1252 };
inline constexpr int kCodePageCount = 7;
const std::array<std::string_view, kCodePageCount>& codePageNames();

// The command languages the models speak. Every ESC/POS model not listed here speaks
// Epson's; Text sends plain text only.
enum class Family { Text, Epson, Star, Bematech, Daruma };
Family familyOf(Modelo modelo);

struct ConfigBarras {
  bool MostrarCodigo = false; // human-readable digits below the bars
  int LarguraLinha = 0;       // module width; 0 leaves the printer's own
  int Altura = 0;             // height in dots; 0 leaves the printer's own
  int Margem = 0;
};

struct ConfigQRCode {
  int Tipo = 2;
  int LarguraModulo = 4;
  int ErrorLevel = 0;
};

struct ConfigLogo {
  int KeyCode1 = 32;
  int KeyCode2 = 32;
  int FatorX = 1;
  int FatorY = 1;
};

struct ConfigGaveta {
  bool SinalInvertido = false;
};

struct PosConfig {
  Modelo modelo = Modelo::ppEscPosEpson;
  std::string porta;
  SerialParams serial;
  int ColunasFonteNormal = 48;
  int EspacoEntreLinhas = 0; // 0: the printer's default spacing, else n dots
  int LinhasBuffer = 0;      // lines written at a time; 0: the whole job at once
  int LinhasEntreCupons = 0; // lines fed before a cut
  bool CortaPapel = true;
  bool ControlePorta = false; // open the port for each job only
  bool TraduzirTags = true;
  bool IgnorarTags = false;
  std::string ArqLOG;
  PaginaDeCodigo paginaDeCodigo = PaginaDeCodigo::pc850;
  bool VerificarImpressora = true; // status request before a job on two-way ports
  ConfigBarras barras;
  ConfigQRCode qrcode;
  ConfigLogo logo;
  ConfigGaveta gaveta;
};

} // namespace fv::pos
