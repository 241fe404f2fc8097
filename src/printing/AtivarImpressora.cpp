#include "printing/AtivarImpressora.h"

namespace fv::printing {

void applyPanel(const PosSettings& s, pos::PosPrinter& d) {
  d.setModelo(s.model);
  d.setPorta(s.port);
  pos::PosConfig& c = d.config;
  c.ArqLOG = s.logFile;
  c.LinhasBuffer = s.bufferLines;
  c.LinhasEntreCupons = s.skipLines;
  c.EspacoEntreLinhas = s.lineSpacing;
  c.ColunasFonteNormal = s.columns;
  c.ControlePorta = s.portControl;
  c.CortaPapel = s.cutPaper;
  c.TraduzirTags = s.translateTags;
  c.IgnorarTags = s.ignoreTags;
  d.setPaginaDeCodigo(s.codePage);
  c.barras.MostrarCodigo = s.barDigits;
  c.barras.LarguraLinha = s.barWidth;
  c.barras.Altura = s.barHeight;
  c.qrcode.Tipo = s.qrType;
  c.qrcode.LarguraModulo = s.qrModuleWidth;
  c.qrcode.ErrorLevel = s.qrErrorLevel;
  c.logo.KeyCode1 = s.logoKc1;
  c.logo.KeyCode2 = s.logoKc2;
  c.logo.FatorX = s.logoFactorX;
  c.logo.FatorY = s.logoFactorY;
}

void AtivarImpressora(SlipPrinter& p) {
  if (p.device.ativo()) {
    p.device.desativar();
    return;
  }
  try {
    applyPanel(p.panel, p.device);
    p.device.ativar();
    GravarConfigImpressora(p.settingsFile, p.panel, p.device);
  } catch (...) {
    p.device.desativar();
    p.panel.model = static_cast<int>(p.device.config.modelo);
    p.panel.port = p.device.porta();
    throw;
  }
}

} // namespace fv::printing
