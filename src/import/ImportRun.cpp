// The import run: every pending order file of the import folder, line by line, then a
// backup copy of the file and its deletion; after the last file the printing, the totals
// of the imported orders and the success message.
#include "import/ImportRun.h"

#include "app/RunningScope.h"
#include "import/Importacao.h"
#include "import/Operations.h"
#include "import/OrderFiles.h"
#include "platform/db/Query.h"
#include "platform/files/WindowsPath.h"
#include "platform/text/Cp1252.h"
#include "platform/text/TextRoutines.h"

#include <exception>
#include <filesystem>
#include <optional>

namespace fv {

using namespace importacao;
namespace fs = std::filesystem;

namespace {

const std::string kSemItens = "N\xE3o h\xE1 itens a serem importados...";

void RegistrarLog(AppContext& ctx, const std::string& texto) {
  ctx.log(LogLevel::Info, texto);
}

std::vector<std::string> PreencherLista(AppContext& ctx) {
  ctx.ui().files(FileList::Pending, ListChange::Clear, "");
  auto pendentes = ListarArquivosPendentes(ctx.settings.driveC, ctx.sync.importFolder, true);
  for (const auto& p : pendentes)
    ctx.ui().files(FileList::Pending, ListChange::Append, p);
  return pendentes;
}

bool ArquivoExiste(const fs::path& p) {
  std::error_code ec;
  return fs::is_regular_file(p, ec);
}

std::string NomeSemPasta(const std::string& caminho) {
  size_t barra = caminho.find_last_of("\\/");
  return barra == std::string::npos ? caminho : caminho.substr(barra + 1);
}

// Where a failure happened, for its text.
struct Position {
  long linha = 0; // 1-based, 0 before the lines
  std::string tag;
  std::string_view registro;
};

std::string Trecho(std::string_view registro) {
  std::string t(registro.substr(0, 60));
  for (char& ch : t)
    if (static_cast<unsigned char>(ch) < ' ') ch = '.';
  return registro.size() > 60 ? t + "..." : t;
}

std::string TextoDoErro(const std::string& caminho, const Position& pos, const std::string& erro,
                        const BackupCopy& copia, const fs::path& local) {
  std::string t = caminho;
  if (pos.linha > 0)
    t += ", line " + std::to_string(pos.linha) + ", record " + pos.tag + " (\"" +
         Trecho(pos.registro) + "\")";
  t += ": " + erro + ". ";
  t += copia.feita ? "The file's bytes are kept in " + copia.caminho.string() + "."
                   : "The backup copy failed (" + copia.erro +
                         "); the file stays in the import folder: " + local.string() + ".";
  return t;
}

class ImportError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// Steps 3.3 to 3.5 of one file: the end-marker test, the log row and the records.
void ImportarLinhas(Importacao& imp, const std::string& caminho, const fs::path& local,
                    const std::vector<std::string_view>& linhas, bool& aberto, Position& pos) {
  RunObserver& ui = imp.ui();
  if (linhas.size() >= 2 && linhas[1] == "|FIM|") {
    // An empty send from the tablet: removed without import.
    aberto = false;
    std::error_code ec;
    fs::remove(local, ec);
  }
  if (!ArquivoExiste(local)) return;

  ui.detail(Run::Import, Detail::CurrentFile, "Importando Arquivo: " + caminho);
  ui.pump();
  db::Query log(imp.con(), "qryInserir");
  log.setSql({"INSERT INTO log_geral set", " dia=current_date", ",hora=current_time",
              ",comando=" + imp.con().sqlText(NomeSemPasta(caminho))});
  log.execute();
  RegistrarLog(imp.ctx(), "Importando Arquivo " + caminho);

  const std::string total = std::to_string(linhas.size());
  for (size_t i = 0; i < linhas.size(); ++i) {
    const long n = static_cast<long>(i + 1);
    pos = {n, {}, linhas[i]};
    ui.progress(Run::Import, n, static_cast<int64_t>(linhas.size()));
    ui.detail(Run::Import, Detail::LineOfTotal,
              "LINHA ATUAL: " + std::to_string(n) + " DE " + total);
    ui.detail(Run::Import, Detail::LineNumber, "LENDO LINHA..: " + std::to_string(n));
    ui.pump();
    const Record r(splitFields(linhas[i]));
    pos.tag = r.tag();
    if (r.tag() == "18") {
      if (!imp.somenteAuditoria()) ImportarCliente(imp, r);
    } else if (r.tag() == "16") {
      imp.estado().TipoPedidoAtual = TipoPedido(r[25]);
      imp.estado().FilialAtual = r[6];
      ImportarPedido(imp, r);
    } else if (r.tag() == "17") {
      ImportarItemPedido(imp, r);
    }
  }
}

// Step 5: the totals of every order the run listed, once more.
void RecalcularPedidosImportados(Importacao& imp) {
  const auto pedidos = imp.estado().importedOrders;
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

void executeImport(AppContext& ctx, const ImportOptions& opcoes) {
  RunObserver& ui = ctx.ui();
  Importacao imp(ctx, opcoes);

  RunningScope scope(ui, Run::Import);
  ctx.importState.importedOrders.clear();
  ui.files(FileList::ImportedOrders, ListChange::Clear, "");
  std::vector<std::string> pendentes = PreencherLista(ctx);
  std::string texto;
  for (const auto& p : pendentes)
    texto += p + "\r\n";
  if (Trim(texto).empty()) {
    ui.detail(Run::Import, Detail::Notice, kSemItens);
    return;
  }
  ui.detail(Run::Import, Detail::Notice, " ");

  const size_t passagens = pendentes.size();
  for (size_t passagem = 0; passagem < passagens; ++passagem) {
    const std::string caminho = pendentes.empty() ? std::string() : pendentes.front();
    const fs::path local = caminho.empty() ? fs::path() : ctx.local(caminho);
    if (caminho.empty() || !ArquivoExiste(local)) {
      ui.detail(Run::Import, Detail::Notice, kSemItens);
      return;
    }

    // One read serves the line count, the end-marker test and the records.
    std::string erroLeitura;
    const std::optional<std::string> bytes = readOrderFile(local, erroLeitura);
    const std::vector<std::string_view> linhas =
        bytes ? splitLines(*bytes) : std::vector<std::string_view>();
    ui.progress(Run::Import, 0, static_cast<int64_t>(linhas.size()));

    bool aberto = false;
    Position pos;
    std::exception_ptr falha;
    try {
      if (!bytes) throw std::runtime_error("Cannot read the file: " + erroLeitura);
      aberto = true;
      ImportarLinhas(imp, caminho, local, linhas, aberto, pos);
    } catch (...) {
      falha = std::current_exception();
    }

    // Whatever happened: backup copy, processed list, deletion and a new listing.
    ui.pump();
    BackupCopy copia;
    if (ArquivoExiste(local))
      copia = copyToBackup(ctx.settings.driveC, local, NomeSemPasta(caminho));
    else
      copia.erro = "the file is no longer there";
    ui.files(FileList::Processed, ListChange::Append, caminho);
    if (aberto) {
      if (copia.feita) {
        std::error_code ec;
        fs::remove(local, ec);
      } else {
        // Without a copy elsewhere the file is the only place its orders are.
        RegistrarLog(ctx, cp1252("Cópia de segurança falhou, arquivo mantido: ") + caminho + " (" +
                              copia.erro + ")");
      }
    }
    pendentes = PreencherLista(ctx);

    if (falha) {
      try {
        std::rethrow_exception(falha);
      } catch (const std::exception& e) {
        throw ImportError(TextoDoErro(caminho, pos, e.what(), copia, local));
      }
    }
  }

  if (opcoes.imprimirPedidosImportados) opcoes.imprimirPedidosImportados(ctx);
  RecalcularPedidosImportados(imp);
  if (opcoes.pesquisarPedidos) opcoes.pesquisarPedidos(ctx);
  const DateTime agora = ctx.clock.now();
  ui.headline(Run::Import, cp1252("Importação Realizada com Sucesso... ") + DateToStr(agora) + " " +
                               TimeToStr(agora));
}

} // namespace fv
