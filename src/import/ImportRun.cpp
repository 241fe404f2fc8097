// The import run: the complete order files of the import folder, each order in them one
// transaction; a file whose content fails goes to quarantine with its error, a file the
// run could not finish for a passing reason (connection, stop, disk) stays for the next
// run; after the last file the printing, the totals of the imported orders and the
// success message.
#include "import/ImportRun.h"

#include "app/RunningScope.h"
#include "import/ImportFile.h"
#include "import/ImportLock.h"
#include "import/ImportTables.h"
#include "import/Importacao.h"
#include "import/Operations.h"
#include "import/OrderFiles.h"
#include "import/Quarantine.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/text/Cp1252.h"
#include "platform/text/Lines.h"
#include "platform/text/TextRoutines.h"

#include <chrono>
#include <filesystem>
#include <set>

namespace fv {

const char* const kOutraEstacao =
    "Outra esta\xE7\xE3o est\xE1 importando para este banco de dados.";

using namespace importacao;
namespace fs = std::filesystem;

namespace {

const std::string kSemItens = "N\xE3o h\xE1 itens a serem importados...";

std::vector<std::string> PreencherLista(Importacao& imp) {
  AppContext& ctx = imp.ctx();
  RunObserver& ui = ctx.ui();
  ui.files(FileList::Pending, ListChange::Clear, "");
  std::vector<std::string> outros;
  auto pendentes =
      ListarArquivosPendentes(ctx.settings.driveC, ctx.sync.importFolder, true, &outros);
  for (const auto& p : pendentes)
    ui.files(FileList::Pending, ListChange::Append, p);
  for (const auto& p : outros)
    if (imp.session().announced.insert("other:" + p).second)
      ctx.log(LogLevel::Warning, cp1252("Ignorado, não é um arquivo comum: ") + p);
  return pendentes;
}

bool ArquivoExiste(const fs::path& p) {
  std::error_code ec;
  return fs::is_regular_file(p, ec);
}

// Said once per program: an order can only be whole or absent where the tables keep
// transactions.
void AvisarTabelasSemTransacao(Importacao& imp) {
  AppContext& ctx = imp.ctx();
  if (!imp.session().announced.insert("engines").second) return;
  db::Query q(ctx.conexao, "qryEngines");
  q.setSql({"select table_name, engine from information_schema.tables",
            "where table_schema=database() and engine not in ('InnoDB', 'XtraDB')",
            "and lower(table_name) in ('pedido','pedidoitens','pedidotab','pedidoitenstab',",
            "'cadprod','cadcliente','ruptura')"});
  q.open();
  std::string nomes;
  for (; !q.eof(); q.next())
    nomes += (nomes.empty() ? "" : ", ") + q.text("table_name") + " (" + q.text("engine") + ")";
  if (!nomes.empty())
    ctx.log(LogLevel::Warning,
            cp1252("Tabelas sem transações: ") + nomes +
                cp1252(". Um pedido interrompido pode ficar pela metade nelas."));
}

// An incomplete file waits; one left unchanged for too long goes to quarantine.
void AguardarFimDoArquivo(Importacao& imp, const std::string& caminho, const fs::path& local) {
  AppContext& ctx = imp.ctx();
  std::error_code ec;
  const auto alterado = fs::last_write_time(local, ec);
  const auto idade = fs::file_time_type::clock::now() - alterado;
  if (!ec && idade > std::chrono::minutes(ctx.settings.incompleteMinutes)) {
    const std::string erro = caminho + ": incompleto: sem o fim \"|FIM|\" depois de " +
                             std::to_string(ctx.settings.incompleteMinutes) +
                             cp1252(" minutos sem mudança");
    // Read whole only now, for its copy in the quarantine.
    std::string erroLeitura;
    const std::optional<std::string> bytes = readOrderFile(local, erroLeitura);
    if (!bytes) return; // the next run tries again
    const fs::path onde =
        quarantine(ctx.settings.driveC, local, *bytes, NomeSemPasta(caminho), erro);
    ctx.log(LogLevel::Error, cp1252("Arquivo incompleto enviado para a quarentena: ") + caminho +
                                 " -> " + onde.string());
    return;
  }
  if (imp.session().announced.insert("wait:" + caminho).second)
    ctx.log(LogLevel::Info, cp1252("aguardando o fim do arquivo ") + caminho);
}

// After the printing: the totals of every order the run listed, once more.
void RecalcularPedidosImportados(Importacao& imp) {
  const auto& pedidos = imp.importedOrders();
  std::string todos;
  for (const auto& p : pedidos)
    todos += p + "\r\n";
  if (Trim(todos).empty()) return;
  for (const auto& linha : pedidos) {
    db::Query q(imp.con(), "qryTeste");
    q.setSql({"select * from pedido,pedidoitens where pedido.numped=pedidoitens.numped and "
              "pedido.numped=" +
              SomenteDigitos(linha)});
    q.open();
    if (!q.eof()) RecalcularTotaisPedido(imp, linha, TotalsMode::FimDaImportacao);
  }
}

} // namespace

ImportOutcome executeImport(AppContext& ctx, const ImportOptions& options) {
  ImportSession session;
  return executeImport(ctx, options, session);
}

ImportOutcome executeImport(AppContext& ctx, const ImportOptions& options, ImportSession& session) {
  RunObserver& ui = ctx.ui();
  RunningScope scope(ui, Run::Import);
  Importacao imp(ctx, options, session);

  ui.files(FileList::ImportedOrders, ListChange::Clear, "");
  prepareImportSession(ctx.conexao);
  ImportLock lock(ctx.conexao, 10);
  if (!lock.held()) {
    ui.detail(Run::Import, Detail::Notice, cp1252(kOutraEstacao));
    ctx.log(LogLevel::Warning, cp1252(kOutraEstacao));
    return ImportOutcome::AnotherStation;
  }
  imp.reconnect = [&ctx, &lock] {
    ctx.conexao.reconnect();
    prepareImportSession(ctx.conexao);
    lock.retake(10);
  };
  std::vector<std::string> pendentes = PreencherLista(imp);
  std::string texto;
  for (const auto& p : pendentes)
    texto += p + "\r\n";
  if (Trim(texto).empty()) {
    ui.detail(Run::Import, Detail::Notice, kSemItens);
    return ImportOutcome::NothingPending;
  }
  ui.detail(Run::Import, Detail::Notice, " ");
  ctx.importedOrders = 0;
  prepareImportTables(ctx.conexao);
  AvisarTabelasSemTransacao(imp);

  std::set<std::string> aguardando; // incomplete files: not a pass of this run
  std::set<std::string> mantidos;   // files kept for a passing failure: not again this run
  std::vector<std::string> erros;   // what kept each of them
  size_t importados = 0;
  const size_t passagens = pendentes.size();
  for (size_t passagem = 0; passagem < passagens;) {
    std::string caminho;
    for (const auto& p : pendentes)
      if (!aguardando.count(p) && !mantidos.count(p)) {
        caminho = p;
        break;
      }
    if (caminho.empty() && !pendentes.empty()) break; // only files waiting or kept
    const fs::path local = caminho.empty() ? fs::path() : ctx.local(caminho);
    if (caminho.empty() || !ArquivoExiste(local)) {
      ui.detail(Run::Import, Detail::Notice, kSemItens);
      if (erros.empty()) return ImportOutcome::NothingPending;
      break;
    }

    std::string erroLeitura;
    const std::optional<bool> completo = endsWithEndMarker(local, erroLeitura);
    std::optional<std::string> bytes;
    if (completo.value_or(true)) bytes = readOrderFile(local, erroLeitura);
    const auto linhas = bytes ? splitLines(*bytes) : std::vector<std::string_view>{};
    // A file still being written (its end read alone), or one that changed between its end
    // and its whole being read, waits.
    if ((completo && !*completo) || (bytes && !isComplete(linhas))) {
      aguardando.insert(caminho);
      AguardarFimDoArquivo(imp, caminho, local);
      pendentes = PreencherLista(imp);
      continue;
    }
    ++passagem;
    session.announced.erase("wait:" + caminho); // a later file of that name waits anew
    try {
      importFile(imp, caminho, local, bytes, linhas, erroLeitura);
      ++importados;
    } catch (const ImportError& e) {
      PreencherLista(imp); // the panel shows where the files are now
      // A lasting failure, a stop or a connection that is gone end the run; a file kept
      // for a passing failure waits for the next run while the others go on.
      if (!e.passing() || e.endsRun() || !ctx.conexao.connected()) throw;
      ctx.log(LogLevel::Error, e.what());
      mantidos.insert(caminho);
      erros.push_back(e.what());
    } catch (...) {
      PreencherLista(imp);
      throw;
    }
    pendentes = PreencherLista(imp);
  }

  if (importados == 0 && erros.empty() && !aguardando.empty()) {
    ui.detail(Run::Import, Detail::Notice,
              cp1252("Nenhum arquivo completo: aguardando o fim da gravação de ") +
                  std::to_string(aguardando.size()) +
                  (aguardando.size() == 1 ? " arquivo." : " arquivos."));
    return ImportOutcome::OnlyIncomplete;
  }
  ctx.importedOrders = imp.importedOrders().size();
  if (options.imprimirPedidosImportados)
    options.imprimirPedidosImportados(ctx, imp.importedOrders(), session.PedidoNovoNaSessao);
  RecalcularPedidosImportados(imp);
  if (options.pesquisarPedidos) options.pesquisarPedidos(ctx);
  if (!erros.empty()) {
    std::string todos =
        std::to_string(erros.size()) +
        (erros.size() == 1 ? cp1252(" arquivo ficou para a próxima importação: ")
                           : cp1252(" arquivos ficaram para a próxima importação: "));
    for (size_t i = 0; i < erros.size(); ++i)
      todos += (i ? " | " : "") + erros[i];
    throw ImportError(todos, true);
  }
  const DateTime agora = ctx.clock.now();
  ui.headline(Run::Import, cp1252("Importação Realizada com Sucesso... ") + DateToStr(agora) + " " +
                               TimeToStr(agora));
  ui.detail(Run::Import, Detail::LastError, "");
  return ImportOutcome::Imported;
}

} // namespace fv
