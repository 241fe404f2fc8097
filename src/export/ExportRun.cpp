#include "export/ExportRun.h"

#include "app/ConfigFiles.h"
#include "app/RunningScope.h"
#include "export/ExchangeFile.h"
#include "export/Exportacao.h"
#include "platform/db/DbError.h"
#include "platform/files/WindowsPath.h"
#include "platform/text/Cp1252.h"

#include <map>

namespace fv {

namespace {

using exportacao::Exportacao;
using Escritor = void (Exportacao::*)();

// The writer of each record type; types without one (10, 17, 22) write nothing.
const std::map<std::string_view, Escritor>& escritores() {
  static const std::map<std::string_view, Escritor> tabela = {
      {"01", &Exportacao::ExportarLayout},          {"02", &Exportacao::ExportarVendedores},
      {"03", &Exportacao::ExportarCidades},         {"04", &Exportacao::ExportarCondicoesPagamento},
      {"05", &Exportacao::ExportarFilial},          {"06", &Exportacao::ExportarFormasPagamento},
      {"07", &Exportacao::ExportarGruposProduto},   {"08", &Exportacao::ExportarMarcas},
      {"09", &Exportacao::ExportarTabelasPreco},    {"11", &Exportacao::ExportarMotivosVisita},
      {"13", &Exportacao::ExportarPrecosPorTabela}, {"15", &Exportacao::ExportarProdutos},
      {"16", &Exportacao::ExportarPedidos},         {"18", &Exportacao::ExportarClientes},
      {"19", &Exportacao::ExportarTitulos},         {"20", &Exportacao::ExportarRotas},
      {"21", &Exportacao::ExportarClientesRota},    {"28", &Exportacao::ExportarPedidosExcluidos},
  };
  return tabela;
}

// The error of a writer, with the writer's name and the row it was on.
[[noreturn]] void relancar(const Exportacao& e, const std::exception& erro) {
  std::string texto = e.escritor();
  if (e.linha() > 0) texto += ", linha " + std::to_string(e.linha());
  throw ExportError(texto + ": " + erro.what(), e.escritor(), e.linha());
}

} // namespace

void executeExport(AppContext& ctx, const ExportSelection& selecao) {
  RunObserver& ui = ctx.ui();
  RunningScope scope(ui, Run::Export);
  ui.headline(Run::Export, cp1252("AGUARDE O TÉRMINO DO PROCESSAMENTO"));
  LerConfiguracaoSincronizador(ctx.settings.driveC, ctx.sync);
  ui.detail(Run::Export, Detail::SendFolder, ctx.sync.sendFolder);
  ui.detail(Run::Export, Detail::ImportFolder, ctx.sync.importFolder);
  files::forceDirectories(ctx.local(ctx.sync.sendFolder));
  files::forceDirectories(ctx.local(ctx.sync.importFolder));

  exportacao::ExchangeFile arquivo(ctx.local(ctx.sync.sendFolder + "\\ForcaVenda.TXT"));
  // A connection of its own: while a stream is being read the connection takes no other
  // statement, and the window lets the user search orders during an export.
  if (!ctx.conexao.connected()) throw db::DbError(cp1252("Sem conexão com o banco de dados"), 2006);
  db::Connection conexao;
  conexao.connect(ctx.conexao.params());
  Exportacao exportacao(ctx, arquivo, conexao);
  try {
    exportacao.CorrigirForaDeLinha();
    for (const ExportBox& caixa : exportBoxes()) {
      if (!selecao.marcada(caixa.tag)) continue;
      auto escritor = escritores().find(caixa.tag);
      if (escritor != escritores().end()) (exportacao.*(escritor->second))();
    }
  } catch (const std::exception& erro) {
    relancar(exportacao, erro);
  }
  arquivo.Publicar();

  DateTime agora = ctx.clock.now();
  ui.headline(Run::Export, cp1252("EXPORTAÇÃO GERADA COM SUCESSO... ") + DateToStr(agora) + " " +
                               TimeToStr(agora));
}

} // namespace fv
