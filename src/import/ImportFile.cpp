#include "import/ImportFile.h"

#include "import/ImportLock.h"
#include "import/ImportRun.h"
#include "import/Operations.h"
#include "import/OrderClaim.h"
#include "import/OrderFiles.h"
#include "import/OrderUnit.h"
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

// The records of one file, each order (its header and the records up to the next header) in
// its own transaction; the records before the first header in one of their own. A unit the
// server undid for a reason of the moment (a deadlock, a lock wait, a cluster conflict, a
// node catching up, a lost connection made again) is run again whole, from the records as
// they were read.
class FileRun {
public:
  FileRun(Importacao& imp, const std::vector<OrderUnit>& units, size_t linhas)
      : imp_(imp), units_(units), linhas_(linhas) {}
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
    auto& lista = imp_.importedOrders();
    if (lista.size() > listadosAntes_) {
      lista.resize(listadosAntes_);
      RunObserver& ui = imp_.ui();
      ui.files(FileList::ImportedOrders, ListChange::Clear, "");
      for (const auto& n : lista)
        ui.files(FileList::ImportedOrders, ListChange::Append, n);
    }
  }

private:
  void importarUnidade(const OrderUnit& unit);
  void executarUnidade(const OrderUnit& unit);
  void importarLinha(const FileRecord& r, size_t i);

  void abrirPedido() {
    imp_.con().begin();
    aberto_ = true;
    imp_.inOrder = true;
    idPedido_.clear();
    listadosAntes_ = imp_.importedOrders().size();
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
  // A header makes its order the current one: its tablet id, type and branch.
  void startOrder(const HeaderRecord& h) {
    idPedido_ = *h.tabletOrderId;
    CurrentOrder& order = imp_.order();
    order.TipoPedidoAtual = *h.orderType;
    order.FilialAtual = *h.branch;
  }
  void registroDeItem(const ItemRecord& r) {
    if (idPedido_.empty())
      throw LastingError(cp1252("registro de item sem o cabeçalho do seu pedido antes dele"));
    if (*r.tabletOrderId != idPedido_)
      throw LastingError("registro de item do pedido \"" + Trecho(*r.tabletOrderId) +
                         "\" dentro do pedido \"" + Trecho(idPedido_) + "\"");
  }

  Importacao& imp_;
  const std::vector<OrderUnit>& units_;
  size_t linhas_;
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
  imp_.order() = CurrentOrder{};
  for (const OrderUnit& unit : units_)
    importarUnidade(unit);
}

void FileRun::importarUnidade(const OrderUnit& unit) {
  for (int tentativa = 1;; ++tentativa) {
    try {
      executarUnidade(unit);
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
      imp_.ctx().log(LogLevel::Warning, qual + " (linha " + std::to_string(unit.firstLine + 1) +
                                            "): nova tentativa " + std::to_string(tentativa) +
                                            " de " + std::to_string(db::kRetries) +
                                            cp1252(" após erro do servidor: ") + e.what());
      std::this_thread::sleep_for(db::retryPause(tentativa));
      imp_.ctx().checkStop();
      if (perdida && imp_.reconnect) imp_.reconnect();
    }
  }
}

void FileRun::executarUnidade(const OrderUnit& unit) {
  abrirPedido();
  // The order's tablet id from the start, so that a stop before its header was read still
  // names the order it undid.
  if (!unit.records.empty() && unit.records.front().tag == "16") {
    const auto campos = splitFields(unit.records.front().line);
    if (campos.size() > 1) idPedido_ = campos[1];
  }
  for (size_t k = 0; k < unit.records.size(); ++k)
    importarLinha(unit.records[k], unit.firstLine + k);
  fecharPedido();
}

void FileRun::importarLinha(const FileRecord& r, size_t i) {
  RunObserver& ui = imp_.ui();
  const long n = static_cast<long>(i + 1);
  linha = n;
  registro = r.line;
  tag = r.tag;
  ui.progress(Run::Import, n, static_cast<int64_t>(linhas_));
  ui.detail(Run::Import, Detail::LineOfTotal,
            "LINHA ATUAL: " + std::to_string(n) + " DE " + std::to_string(linhas_));
  ui.detail(Run::Import, Detail::LineNumber, "LENDO LINHA..: " + std::to_string(n));
  imp_.ctx().checkStop();
  if (const auto* customer = std::get_if<CustomerRecord>(&r.record)) {
    if (!imp_.somenteAuditoria()) ImportarCliente(imp_, **customer);
  } else if (const auto* h = std::get_if<HeaderRecord>(&r.record)) {
    startOrder(*h);
    ImportarPedido(imp_, *h);
  } else if (const auto* item = std::get_if<ItemRecord>(&r.record)) {
    registroDeItem(*item);
    ImportarItemPedido(imp_, *item);
  }
}

// The end marker as the second line of a file whose first line is not a record: an empty
// send from the tablet.
bool EnvioVazio(const std::vector<std::string_view>& linhas, const std::vector<OrderUnit>& units) {
  if (linhas.size() < 2 || linhas[1] != "|FIM|") return false;
  const std::string& primeira = units.front().records.front().tag;
  return primeira != "16" && primeira != "17" && primeira != "18";
}

// Backup copy and removal of a file that is done with; a failure keeps the file and fails
// the run (the next run finds its orders already there).
void Concluir(Importacao& imp, const std::string& caminho, const fs::path& local,
              const std::string& bytes) {
  AppContext& ctx = imp.ctx();
  ctx.checkStop();
  const BackupCopy copia = copyToBackup(ctx.settings.driveC, bytes, NomeSemPasta(caminho));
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
                const std::optional<std::string>& bytes, std::vector<std::string_view> linhas,
                const std::string& erroLeitura) {
  AppContext& ctx = imp.ctx();
  if (!bytes) {
    MarcarErro(imp, caminho);
    throw ImportError(caminho + cp1252(": não foi possível ler o arquivo: ") + erroLeitura +
                          cp1252(". Ele continua na pasta de importação e será lido de novo."),
                      true);
  }
  // A byte-order mark some editors put at the start of a file is no part of its first record.
  if (!linhas.empty() && linhas[0].substr(0, 3) == "\xEF\xBB\xBF") linhas[0].remove_prefix(3);
  imp.ui().progress(Run::Import, 0, static_cast<int64_t>(linhas.size()));
  const std::vector<OrderUnit> units = readOrderUnits(linhas);
  if (EnvioVazio(linhas, units)) {
    Concluir(imp, caminho, local, *bytes);
    return;
  }

  FileRun run(imp, units, linhas.size());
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
    const BackupCopy copia = copyToBackup(ctx.settings.driveC, *bytes, NomeSemPasta(caminho));
    ctx.ui().files(FileList::Processed, ListChange::Append, caminho);
    try {
      const fs::path onde =
          quarantine(ctx.settings.driveC, local, *bytes, NomeSemPasta(caminho), texto);
      texto += cp1252("O arquivo está na quarentena: ") + onde.string() + ".";
    } catch (const std::exception& q) {
      texto += cp1252("Não foi possível pô-lo na quarentena (") + q.what() +
               cp1252("); ele continua na pasta de importação.");
    }
    if (copia.feita)
      texto += cp1252(" Há uma cópia de segurança em ") + copia.caminho.string() + ".";
    throw ImportError(texto, false);
  }
  Concluir(imp, caminho, local, *bytes);
}

} // namespace fv::importacao
