#include "import/ImportFile.h"

#include "import/ImportRun.h"
#include "import/Operations.h"
#include "import/OrderFiles.h"
#include "import/Quarantine.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/text/Cp1252.h"
#include "platform/text/ErrorText.h"
#include "platform/text/Errors.h"

#include <cerrno>

namespace fv::importacao {

namespace fs = std::filesystem;

std::string NomeSemPasta(const std::string& caminho) {
  size_t barra = caminho.find_last_of("\\/");
  return barra == std::string::npos ? caminho : caminho.substr(barra + 1);
}

namespace {

// The file's own content is wrong: it goes to quarantine.
class LastingError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// A failure the same file may not meet again: the server or the connection, a stop, the
// disk. The file stays for the next run.
bool Passageira(const std::exception& e) {
  if (dynamic_cast<const RunInterrupted*>(&e)) return true;
  if (auto* d = dynamic_cast<const db::DbError*>(&e)) return d->passing();
  if (auto* f = dynamic_cast<const fs::filesystem_error*>(&e))
    return f->code().value() == ENOSPC || f->code().value() == EIO || f->code().value() == EDQUOT ||
           f->code().value() == EROFS || f->code().value() == EACCES;
  return false;
}

std::string Trecho(std::string_view registro) {
  return excerpt(registro);
}

// The records of one file, each order in its own transaction.
class FileRun {
public:
  FileRun(Importacao& imp, const std::vector<std::string_view>& linhas)
      : imp_(imp), linhas_(linhas) {}
  ~FileRun() { desfazerPedido(); }

  void importar(const std::string& caminho);

  long linha = 0; // 1-based, 0 before the lines
  std::string tag;
  std::string_view registro;
  std::string pedidoDesfeito; // tablet id of the order rolled back, if any

  void desfazerPedido() {
    if (!aberto_) return;
    aberto_ = false;
    imp_.con().rollback();
    pedidoDesfeito = idPedido_;
    auto& lista = imp_.estado().importedOrders;
    if (lista.size() > listadosAntes_) {
      lista.resize(listadosAntes_);
      RunObserver& ui = imp_.ui();
      ui.files(FileList::ImportedOrders, ListChange::Clear, "");
      for (const auto& n : lista)
        ui.files(FileList::ImportedOrders, ListChange::Append, n);
    }
  }

private:
  void abrirPedido(const Record& r) {
    fecharPedido();
    imp_.con().begin();
    aberto_ = true;
    idPedido_ = r[1];
    listadosAntes_ = imp_.estado().importedOrders.size();
  }
  void fecharPedido() {
    if (!aberto_) return;
    imp_.con().commit();
    aberto_ = false;
  }
  void registroDeItem(const Record& r) {
    if (idPedido_.empty())
      throw LastingError(cp1252("registro de item sem o cabeçalho do seu pedido antes dele"));
    if (r[1] != idPedido_)
      throw LastingError("registro de item do pedido \"" + Trecho(r[1]) + "\" dentro do pedido \"" +
                         Trecho(idPedido_) + "\"");
  }

  Importacao& imp_;
  const std::vector<std::string_view>& linhas_;
  bool aberto_ = false;
  std::string idPedido_;
  size_t listadosAntes_ = 0;
};

void FileRun::importar(const std::string& caminho) {
  RunObserver& ui = imp_.ui();
  ui.detail(Run::Import, Detail::CurrentFile, "Importando Arquivo: " + caminho);
  ui.pump();
  db::Query log(imp_.con(), "qryInserir");
  log.setSql({"INSERT INTO log_geral set", " dia=current_date", ",hora=current_time",
              ",comando=" + imp_.con().sqlText(NomeSemPasta(caminho))});
  log.execute();
  imp_.ctx().log(LogLevel::Info, "Importando Arquivo " + caminho);

  // Each file starts without a current order: an item never joins an order of another file.
  imp_.estado().PedidoAtual.clear();
  const std::string total = std::to_string(linhas_.size());
  for (size_t i = 0; i < linhas_.size(); ++i) {
    const long n = static_cast<long>(i + 1);
    linha = n;
    tag.clear();
    registro = linhas_[i];
    ui.progress(Run::Import, n, static_cast<int64_t>(linhas_.size()));
    ui.detail(Run::Import, Detail::LineOfTotal,
              "LINHA ATUAL: " + std::to_string(n) + " DE " + total);
    ui.detail(Run::Import, Detail::LineNumber, "LENDO LINHA..: " + std::to_string(n));
    ui.pump();
    const Record r(splitFields(linhas_[i]));
    tag = r.tag();
    if (r.tag() == "18") {
      if (!imp_.somenteAuditoria()) ImportarCliente(imp_, r);
    } else if (r.tag() == "16") {
      abrirPedido(r);
      imp_.estado().TipoPedidoAtual = TipoPedido(r[25]);
      imp_.estado().FilialAtual = r[6];
      ImportarPedido(imp_, r);
    } else if (r.tag() == "17") {
      registroDeItem(r);
      ImportarItemPedido(imp_, r);
    }
  }
  fecharPedido();
}

// The end marker as the second line of a file whose first line is not a record: an empty
// send from the tablet.
bool EnvioVazio(const std::vector<std::string_view>& linhas) {
  if (linhas.size() < 2 || linhas[1] != "|FIM|") return false;
  const std::string primeira = splitFields(linhas[0]).front();
  return primeira != "16" && primeira != "17" && primeira != "18";
}

// Backup copy and removal of a file that is done with; a failure keeps the file and fails
// the run (the next run finds its orders already there).
void Concluir(Importacao& imp, const std::string& caminho, const fs::path& local) {
  AppContext& ctx = imp.ctx();
  ctx.ui().pump();
  const BackupCopy copia = copyToBackup(ctx.settings.driveC, local, NomeSemPasta(caminho));
  ctx.ui().files(FileList::Processed, ListChange::Append, caminho);
  if (!copia.feita)
    throw ImportError(
        caminho + cp1252(": a cópia de segurança falhou (") + copia.erro +
            cp1252("); o arquivo continua na pasta de importação e será lido de novo."),
        true);
  std::error_code ec;
  fs::remove(local, ec);
  if (ec)
    throw ImportError(
        caminho + cp1252(": importado, mas não foi possível tirá-lo da pasta de importação (") +
            ec.message() +
            cp1252("); os seus pedidos serão reconhecidos quando ele for lido de novo."),
        true);
}

void MarcarErro(Importacao& imp, const std::string& caminho) {
  const DateTime agora = imp.ctx().clock.now();
  imp.ui().detail(Run::Import, Detail::LastError,
                  cp1252("ÚLTIMA IMPORTAÇÃO COM ERRO: ") + caminho + " " + DateToStr(agora) + " " +
                      TimeToStr(agora));
}

} // namespace

void importFile(Importacao& imp, const std::string& caminho, const fs::path& local,
                const std::optional<std::string>& bytes, const std::string& erroLeitura) {
  AppContext& ctx = imp.ctx();
  if (!bytes) {
    MarcarErro(imp, caminho);
    throw ImportError(caminho + cp1252(": não foi possível ler o arquivo: ") + erroLeitura +
                          cp1252(". Ele continua na pasta de importação e será lido de novo."),
                      true);
  }
  const std::vector<std::string_view> linhas = splitLines(*bytes);
  imp.ui().progress(Run::Import, 0, static_cast<int64_t>(linhas.size()));
  if (EnvioVazio(linhas)) {
    Concluir(imp, caminho, local);
    return;
  }

  FileRun run(imp, linhas);
  try {
    run.importar(caminho);
  } catch (const std::exception& e) {
    run.desfazerPedido();
    std::string texto = caminho;
    if (run.linha > 0)
      texto += ", linha " + std::to_string(run.linha) + ", registro " + run.tag + " (\"" +
               Trecho(run.registro) + "\")";
    texto += ": " + std::string(e.what()) + ". ";
    if (!run.pedidoDesfeito.empty())
      texto += "O pedido \"" + Trecho(run.pedidoDesfeito) + "\" foi desfeito. ";
    MarcarErro(imp, caminho);
    if (Passageira(e))
      throw ImportError(
          texto + cp1252("O arquivo continua na pasta de importação e será lido de novo."), true);
    const BackupCopy copia = copyToBackup(ctx.settings.driveC, local, NomeSemPasta(caminho));
    ctx.ui().files(FileList::Processed, ListChange::Append, caminho);
    try {
      const fs::path onde = quarantine(ctx.settings.driveC, local, NomeSemPasta(caminho), texto);
      texto += cp1252("O arquivo está na quarentena: ") + onde.string() + ".";
    } catch (const std::exception& q) {
      texto += cp1252("Não foi possível pô-lo na quarentena (") + q.what() +
               cp1252("); ele continua na pasta de importação.");
    }
    if (copia.feita)
      texto += cp1252(" Há uma cópia de segurança em ") + copia.caminho.string() + ".";
    throw ImportError(texto, false);
  }
  Concluir(imp, caminho, local);
}

} // namespace fv::importacao
