#include "import/ImportFile.h"

#include "import/ImportLock.h"
#include "import/ImportRun.h"
#include "import/Operations.h"
#include "import/OrderClaim.h"
#include "import/OrderFiles.h"
#include "import/Quarantine.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/db/Retry.h"
#include "platform/text/Cp1252.h"
#include "platform/text/ErrorText.h"
#include "platform/text/Errors.h"

#include <cerrno>
#include <thread>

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
  if (dynamic_cast<const RunInterrupted*>(&e) || dynamic_cast<const LockLost*>(&e) ||
      dynamic_cast<const OrderClaimedElsewhere*>(&e))
    return true;
  if (auto* d = dynamic_cast<const db::DbError*>(&e)) return d->passing();
  if (auto* f = dynamic_cast<const fs::filesystem_error*>(&e))
    return f->code().value() == ENOSPC || f->code().value() == EIO || f->code().value() == EDQUOT ||
           f->code().value() == EROFS || f->code().value() == EACCES;
  return false;
}

std::string Trecho(std::string_view registro) {
  return excerpt(registro);
}

// The tag of a line, without splitting the rest of it.
std::string_view TagDaLinha(std::string_view linha) {
  return linha.substr(0, linha.find('|'));
}

// The records of one file, each order (its header and the records up to the next header) in
// its own transaction; the records before the first header in one of their own. A unit the
// server undid for a reason of the moment (a deadlock, a lock wait, a cluster conflict, a
// node catching up, a lost connection made again) is run again whole.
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
  int tentativas = 0;         // orders of this file run again

  void desfazerPedido() {
    if (!aberto_) return;
    aberto_ = false;
    imp_.inOrder = false;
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
  void importarUnidade(size_t inicio, size_t fim);
  void executarUnidade(size_t inicio, size_t fim);
  void importarLinha(size_t i);

  void abrirPedido() {
    imp_.con().begin();
    aberto_ = true;
    imp_.inOrder = true;
    idPedido_.clear();
    listadosAntes_ = imp_.estado().importedOrders.size();
  }
  void fecharPedido() {
    if (!aberto_) return;
    // A deadlock or a cluster conflict inside the order has rolled it back on the server
    // already; what came after it would have committed on its own.
    if (!imp_.con().inTransaction())
      throw db::DbError(cp1252("o servidor desfez a transação do pedido antes do fim"), 1213);
    imp_.con().commit();
    aberto_ = false;
    imp_.inOrder = false;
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
  imp_.ctx().checkStop();
  db::Query log(imp_.con(), "qryInserir");
  // The column holds Windows-1252, as every text of the ERP.
  log.setSql({"INSERT INTO log_geral set", " dia=current_date", ",hora=current_time",
              ",comando=" + imp_.con().sqlText(cp1252(NomeSemPasta(caminho)))});
  log.execute();
  imp_.ctx().log(LogLevel::Info, "Importando Arquivo " + caminho);

  // Each file starts without a current order: an item never joins an order of another file.
  imp_.estado().PedidoAtual.clear();
  size_t inicio = 0;
  for (size_t i = 1; i <= linhas_.size(); ++i)
    if (i == linhas_.size() || TagDaLinha(linhas_[i]) == "16") {
      if (i > inicio) importarUnidade(inicio, i);
      inicio = i;
    }
}

void FileRun::importarUnidade(size_t inicio, size_t fim) {
  for (int tentativa = 1;; ++tentativa) {
    try {
      executarUnidade(inicio, fim);
      pedidoDesfeito.clear();
      return;
    } catch (const OrderClaimedElsewhere& e) {
      // Read again, the order is present and its records write nothing.
      desfazerPedido();
      if (tentativa > db::kRetries) throw;
      imp_.ctx().log(LogLevel::Info, std::string(e.what()) + cp1252(": lido de novo"));
    } catch (const db::DbError& e) {
      desfazerPedido();
      const bool perdida = db::isConnectionLost(e.code()) || !imp_.con().connected();
      if (tentativa > db::kRetries || !(db::isConflict(e.code()) || perdida)) throw;
      ++tentativas;
      const std::string qual = idPedido_.empty() ? cp1252("Registros sem pedido")
                                                 : "Pedido \"" + Trecho(idPedido_) + "\"";
      imp_.ctx().log(LogLevel::Warning, qual + " (linha " + std::to_string(inicio + 1) +
                                            "): nova tentativa " + std::to_string(tentativa) +
                                            " de " + std::to_string(db::kRetries) +
                                            cp1252(" após erro do servidor: ") + e.what());
      std::this_thread::sleep_for(db::retryPause(tentativa));
      imp_.ctx().checkStop();
      if (perdida && imp_.reconnect) imp_.reconnect();
    }
  }
}

void FileRun::executarUnidade(size_t inicio, size_t fim) {
  abrirPedido();
  for (size_t i = inicio; i < fim; ++i)
    importarLinha(i);
  fecharPedido();
}

void FileRun::importarLinha(size_t i) {
  RunObserver& ui = imp_.ui();
  const long n = static_cast<long>(i + 1);
  linha = n;
  registro = linhas_[i];
  tag = std::string(TagDaLinha(registro));
  ui.progress(Run::Import, n, static_cast<int64_t>(linhas_.size()));
  ui.detail(Run::Import, Detail::LineOfTotal,
            "LINHA ATUAL: " + std::to_string(n) + " DE " + std::to_string(linhas_.size()));
  ui.detail(Run::Import, Detail::LineNumber, "LENDO LINHA..: " + std::to_string(n));
  imp_.ctx().checkStop();
  const Record r(splitFields(registro));
  if (r.tag() == "18") {
    if (!imp_.somenteAuditoria()) ImportarCliente(imp_, r);
  } else if (r.tag() == "16") {
    idPedido_ = r[1];
    imp_.estado().TipoPedidoAtual = TipoPedido(r[25]);
    imp_.estado().FilialAtual = r[6];
    ImportarPedido(imp_, r);
  } else if (r.tag() == "17") {
    registroDeItem(r);
    ImportarItemPedido(imp_, r);
  }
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
  ctx.checkStop();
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
  // A byte-order mark some editors put at the start of a file is no part of its first record.
  std::string_view conteudo = *bytes;
  if (conteudo.substr(0, 3) == "\xEF\xBB\xBF") conteudo.remove_prefix(3);
  const std::vector<std::string_view> linhas = splitLines(conteudo);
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
          texto + cp1252("O arquivo continua na pasta de importação e será lido de novo."), true,
          dynamic_cast<const RunInterrupted*>(&e) || dynamic_cast<const LockLost*>(&e));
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
