#include "app/StartUp.h"

#include "app/ConfigFiles.h"
#include "platform/db/Query.h"
#include "platform/text/Cp1252.h"

namespace fv {

Message otherInstanceMessage() {
  return {cp1252("Este programa já está aberto.\rNão posso permitir mais de uma instância "
                 "aberta."),
          cp1252("Atenção"), MessageIcon::Warning, MessageButtons::Ok};
}

void loadSettings(AppContext& ctx) {
  ctx.settings = Settings::load();
  ctx.sync.speedup = ctx.settings.timerSpeedup;
  if (!ctx.observer) return;
  ctx.log(LogLevel::Info, ctx.settings.inUse());
  for (const std::string& warning : ctx.settings.warnings)
    ctx.log(LogLevel::Warning, warning);
}

bool readSyncConfig(AppContext& ctx) {
  if (!syncConfigExists(ctx.settings.driveC)) return false;
  LerConfiguracaoSincronizador(ctx.settings.driveC, ctx.sync);
  return true;
}

db::ConnectionParams connectToErp(AppContext& ctx) {
  db::ConnectionParams params = connectionParams(ctx.settings);
  ctx.conexao.disconnect();
  ctx.conexao.connect(params);
  return params;
}

void startUp(AppContext& ctx) {
  loadSettings(ctx);
  connectToErp(ctx);
}

void prepareImport(AppContext& ctx) {
  if (ctx.sync.importFolder.empty()) ctx.sync.importFolder = kPastaBuscados;
  LerBloqueioForcaVendas(ctx);
}

void LerBloqueioForcaVendas(AppContext& ctx) {
  try {
    db::Query q(ctx.conexao, "qryParamGerais");
    q.setSql({"select * from paramgerais"});
    q.open();
    ctx.BloquearForcaVendas = q.text("BloquearForcaVendas");
  } catch (const std::exception&) {
  }
}

} // namespace fv
