#include "printing/ConfigImpressora.h"

#include "platform/files/IniFile.h"
#include "platform/files/WindowsPath.h"
#include "platform/pos/PosError.h"

#include <algorithm>
#include <optional>

namespace fv::printing {

namespace {

constexpr const char* kPos = "PosPrinter";
constexpr const char* kBarras = "Barras";
constexpr const char* kQr = "QRCode";
constexpr const char* kLogo = "Logo";
constexpr const char* kGaveta = "Gaveta";

// One integer key of a spin edit: its section, name and range.
struct SpinKey {
  const char* section;
  const char* key;
  int low, high;
  int PosSettings::*field;
};

constexpr SpinKey kSpins[] = {
    {kPos, "Colunas", 1, 999, &PosSettings::columns},
    {kPos, "EspacoEntreLinhas", 0, 255, &PosSettings::lineSpacing},
    {kPos, "LinhasBuffer", 0, 255, &PosSettings::bufferLines},
    {kPos, "LinhasPular", 0, 255, &PosSettings::skipLines},
    {kBarras, "Largura", 0, 5, &PosSettings::barWidth},
    {kBarras, "Altura", 0, 255, &PosSettings::barHeight},
    {kQr, "Tipo", 1, 2, &PosSettings::qrType},
    {kQr, "LarguraModulo", 1, 16, &PosSettings::qrModuleWidth},
    {kQr, "ErrorLevel", 0, 3, &PosSettings::qrErrorLevel},
    {kLogo, "KC1", 0, 126, &PosSettings::logoKc1},
    {kLogo, "KC2", 0, 126, &PosSettings::logoKc2},
    {kLogo, "FatorX", 1, 4, &PosSettings::logoFactorX},
    {kLogo, "FatorY", 1, 4, &PosSettings::logoFactorY},
    {kGaveta, "Numero", 1, 2, &PosSettings::drawerNumber},
    {kGaveta, "TempoOn", 50, 250, &PosSettings::drawerOnMs},
    {kGaveta, "TempoOff", 50, 250, &PosSettings::drawerOffMs},
};

// The panel as the device stands: the defaults of every key.
PosSettings fromDevice(const pos::PosPrinter& device) {
  const pos::PosConfig& c = device.config;
  PosSettings s;
  s.model = static_cast<int>(c.modelo);
  s.port = c.porta;
  s.columns = c.ColunasFonteNormal;
  s.lineSpacing = c.EspacoEntreLinhas;
  s.bufferLines = c.LinhasBuffer;
  s.skipLines = c.LinhasEntreCupons;
  s.cutPaper = c.CortaPapel;
  s.portControl = c.ControlePorta;
  s.translateTags = c.TraduzirTags;
  s.ignoreTags = c.IgnorarTags;
  s.logFile = c.ArqLOG;
  s.codePage = static_cast<int>(c.paginaDeCodigo);
  s.barWidth = c.barras.LarguraLinha;
  s.barHeight = c.barras.Altura;
  s.barDigits = c.barras.MostrarCodigo;
  s.qrType = c.qrcode.Tipo;
  s.qrModuleWidth = c.qrcode.LarguraModulo;
  s.qrErrorLevel = c.qrcode.ErrorLevel;
  s.logoKc1 = c.logo.KeyCode1;
  s.logoKc2 = c.logo.KeyCode2;
  s.logoFactorX = c.logo.FatorX;
  s.logoFactorY = c.logo.FatorY;
  s.drawerNumber = 1;
  s.drawerOnMs = 50;
  s.drawerOffMs = 200;
  s.drawerInverted = c.gaveta.SinalInvertido;
  return s;
}

} // namespace

std::filesystem::path posSettingsFile(const std::filesystem::path& driveC) {
  return files::localPath(driveC, std::string("C:\\Windows\\Impressora") + ".ini");
}

PosSettings LerConfigImpressora(const std::filesystem::path& file, pos::PosPrinter& device,
                                std::string* refusal) {
  files::IniFile ini(file);
  PosSettings s = fromDevice(device);
  s.model = std::clamp(ini.readInteger(kPos, "Modelo", s.model), 0, pos::kModelCount - 1);

  std::optional<pos::PosError> portError; // thrown once the panel is filled
  try {
    device.setPorta(ini.readString(kPos, "Porta", device.porta()));
  } catch (const pos::PosError& e) {
    portError = e;
  }
  s.port = device.porta();
  if (auto params = ini.value(kPos, "DeviceParams")) {
    try {
      device.setDeviceParams(*params);
    } catch (const pos::PosError& e) {
      if (!portError) portError = e;
    }
  }

  for (const SpinKey& k : kSpins)
    s.*k.field = std::clamp(ini.readInteger(k.section, k.key, s.*k.field), k.low, k.high);
  s.cutPaper = ini.readBool(kPos, "CortarPapel", s.cutPaper);
  s.portControl = ini.readBool(kPos, "ControlePorta", s.portControl);
  s.translateTags = ini.readBool(kPos, "TraduzirTags", s.translateTags);
  s.ignoreTags = ini.readBool(kPos, "IgnorarTags", s.ignoreTags);
  s.logFile = ini.readString(kPos, "ArqLog", s.logFile);
  s.codePage =
      std::clamp(ini.readInteger(kPos, "PaginaDeCodigo", s.codePage), 0, pos::kCodePageCount - 1);
  s.barDigits = ini.readBool(kBarras, "HRI", s.barDigits);
  s.drawerInverted = ini.readBool(kGaveta, "SinalInvertido", s.drawerInverted);

  pos::PosConfig& c = device.config;
  c.CortaPapel = s.cutPaper;
  c.ControlePorta = s.portControl;
  c.TraduzirTags = s.translateTags;
  c.IgnorarTags = s.ignoreTags;
  c.barras.MostrarCodigo = s.barDigits;
  c.gaveta.SinalInvertido = s.drawerInverted;
  if (portError && refusal)
    *refusal = portError->what();
  else if (portError)
    throw *portError;
  return s;
}

void GravarConfigImpressora(const std::filesystem::path& file, const PosSettings& s,
                            const pos::PosPrinter& device) {
  files::forceDirectories(file.parent_path());
  files::IniFile ini(file);
  ini.writeInteger(kPos, "Modelo", s.model);
  ini.writeString(kPos, "Porta", s.port);
  ini.writeString(kPos, "DeviceParams", device.deviceParams());
  for (const SpinKey& k : kSpins)
    if (std::string_view(k.section) == kPos) ini.writeInteger(k.section, k.key, s.*k.field);
  ini.writeBool(kPos, "CortarPapel", s.cutPaper);
  ini.writeBool(kPos, "ControlePorta", s.portControl);
  ini.writeBool(kPos, "TraduzirTags", s.translateTags);
  ini.writeBool(kPos, "IgnorarTags", s.ignoreTags);
  ini.writeString(kPos, "ArqLog", s.logFile);
  ini.writeInteger(kPos, "PaginaDeCodigo", s.codePage);
  for (const SpinKey& k : kSpins)
    if (std::string_view(k.section) != kPos && std::string_view(k.section) != kGaveta)
      ini.writeInteger(k.section, k.key, s.*k.field);
  ini.writeBool(kBarras, "HRI", s.barDigits);
  for (const SpinKey& k : kSpins)
    if (std::string_view(k.section) == kGaveta) ini.writeInteger(k.section, k.key, s.*k.field);
  ini.writeBool(kGaveta, "SinalInvertido", s.drawerInverted);
}

} // namespace fv::printing
