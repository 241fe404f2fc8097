#pragma once
// The record writers of the exchange file, as operations of one export run. Each record
// family is written by its own file (reference data, sellers, customers, products,
// prices, orders); this class holds what they share: the file, the named query objects,
// the company and parameters rows, and where the run is for the error text.
#include "app/AppContext.h"
#include "export/Columns.h"
#include "export/ExchangeFile.h"
#include "platform/db/Query.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace fv::exportacao {

// The company whose tablets keep their own price tables (and see every table).
inline constexpr std::string_view kCnpjTabelasProprias = "47.118.205/0001-62";

class Exportacao {
public:
  // `conexao`: the export's own connection (its streams hold it until they are read out).
  Exportacao(AppContext& app, ExchangeFile& arquivo, db::Connection& conexao);

  // Database fix-up run by every export before the first writer.
  void CorrigirForaDeLinha();

  void ExportarLayout();             // 01
  void ExportarVendedores();         // 02
  void ExportarCidades();            // 03
  void ExportarCondicoesPagamento(); // 04
  void ExportarFilial();             // 05
  void ExportarFormasPagamento();    // 06
  void ExportarGruposProduto();      // 07
  void ExportarMarcas();             // 08
  void ExportarTabelasPreco();       // 09
  void ExportarMotivosVisita();      // 11
  void ExportarPrecosPorTabela();    // 13
  void ExportarProdutos();           // 15
  void ExportarPedidos();            // 16 and 17
  void ExportarClientes();           // 18
  void ExportarTitulos();            // 19
  void ExportarRotas();              // 20
  void ExportarClientesRota();       // 21
  void ExportarPedidosExcluidos();   // 28

  // The writer at work and its row (0 before the first row), for the error text.
  const char* escritor() const { return escritor_; }
  int64_t linha() const { return linha_; }

private:
  // Names the writer at work and clears the row.
  void iniciar(const char* escritor) {
    escritor_ = escritor;
    linha_ = 0;
  }
  // Every statement of the run goes through these, and each is tried again when the server
  // undid it for other work going on (see withRetries).
  // Closes the query, gives it the statement lines and opens it.
  void abrir(db::Query& q, std::vector<std::string> linhas);
  void executar(db::Query& q, std::string sql);
  // The server's estimate of the rows of a table, from its statistics (no scan; 0 when it
  // has none): the progress range of a set streamed from that table, whose exact count
  // would cost a scan of the set before reading it.
  int64_t estimar(std::string_view tabela);
  // Opens a statement that a writer reads once, in order, as a stream of rows; no other
  // statement may run until its last row is read. Only the opening (up to the first row)
  // is tried again: a row already in the file cannot be taken back.
  void abrirFluxo(db::Query& q, std::vector<std::string> linhas);
  // Runs `work`, which runs q's statement, and runs it again when the server undid it for a
  // conflict of the moment (a deadlock, a lock wait: db::isConflict), after a pause, up to
  // db::kRetries times; each retry is a line of the run's log naming the statement's table
  // and the server's error. Only work that has put nothing in the file may be given here:
  // a statement that writes to the database (the export's connection commits each one on
  // its own, so a conflict undid all of it), a set read whole before its first row is
  // used, or the opening of a stream.
  void withRetries(const db::Query& q, const std::function<void()>& work);

  // The progress range for the rows about to be walked.
  void medidor(int64_t maximo);
  // After a row: its text as the run's detail, a stop asked, the progress at the row
  // (held at the range's end when an estimated range falls short).
  void progresso(std::string_view texto, int64_t posicao) {
    ui_.detail(Run::Export, Detail::Row, texto);
    app_.checkStop();
    ui_.progress(Run::Export, posicao < maximoMedidor_ ? posicao : maximoMedidor_, maximoMedidor_);
  }
  // When a set with an estimated range ends: the gauge full at the rows it had.
  void fimDoFluxo(int64_t linhas) {
    maximoMedidor_ = linhas;
    ui_.progress(Run::Export, linhas, linhas);
  }
  void fimDoEscritor() { ui_.detail(Run::Export, Detail::Row, "Processo"); }

  // The common pattern of a writer over an open query: the progress range set to the row
  // count; per row `registro` writes the tag and the fields, then the row's `rotulo` column
  // is shown, the progress moves and the line ends; "Processo" is shown at the end.
  // Columns are looked up at the first row, where a missing one fails.
  template <class C, class Record>
  void registros(db::Query& q, C& c, typename C::Column rotulo, Record registro) {
    medidor(q.recordCount());
    linhas(q, c, rotulo, registro);
    fimDoEscritor();
  }
  // The same over a stream, with `estimado` rows (estimar) as the progress range.
  template <class C, class Record>
  void registros(db::Query& q, int64_t estimado, C& c, typename C::Column rotulo, Record registro) {
    medidor(estimado);
    linhas(q, c, rotulo, registro);
    fimDoFluxo(linha_);
    fimDoEscritor();
  }
  template <class C, class Record>
  void linhas(db::Query& q, C& c, typename C::Column rotulo, Record registro) {
    linha_ = 0;
    for (q.first(); !q.eof(); q.next()) {
      linha_ = q.recNo();
      if (linha_ == 1) c.locate(q);
      registro();
      progresso(q.raw(c[rotulo]), linha_);
      arq_.FimDeRegistro();
    }
  }

  // The company's tax id (first row of cadempresa) and the parameters row
  // (cadparametos), read once per run.
  std::string cnpjEmpresa();
  std::string parametro(std::string_view coluna);

  // Parts of the price-table writer.
  void escreverListaDePrecos();
  void escreverPorProduto(const std::vector<std::string>& produtos, std::string_view tabela,
                          std::optional<double> variacao, bool precoUnitario);
  // Parts of the order writer: the items of all orders, then those of one order (17).
  void abrirItensPedidos();
  void ExportarItensPedido();
  // Part of the seller writer: the flex balance of every seller.
  void carregarSaldosFlex();

  AppContext& app_;
  db::Connection& db_;
  RunObserver& ui_;
  ExchangeFile& arq_;
  const char* escritor_ = "";
  int64_t linha_ = 0;
  int64_t maximoMedidor_ = 0;
  // Seller code -> flex balance of the current month, with a point.
  std::unordered_map<int64_t, std::string> saldosFlex_;

  // Asks for the estimated rows of a table.
  db::Query estimate_;
  // The window's query objects, by the names the errors carry.
  db::Query qryEu, qryProd, qryTabelas, qryPrecos, qryTeste, qryCidades, qryCondPgto, qrySecao,
      qryCliente, qryVendedor, qryItens, qryEmpresa, qryParametros;
};

} // namespace fv::exportacao
