#include "export/Exportacao.h"

#include "platform/db/DbError.h"
#include "platform/db/Retry.h"
#include "platform/text/Cp1252.h"
#include "platform/text/ErrorText.h"
#include "platform/text/TextRoutines.h"

#include <array>

namespace fv::exportacao {

namespace {

bool partOfName(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// The table a statement works on, as the log names it: the name after its first "update",
// "into" or "from" (the first table of a join); the statement's beginning when it has none.
std::string tableOf(std::string_view sql) {
  static constexpr std::array<std::string_view, 3> kWords = {"update", "into", "from"};
  for (size_t i = 0; i < sql.size(); ++i) {
    if (i > 0 && partOfName(sql[i - 1])) continue;
    for (std::string_view word : kWords) {
      if (sql.size() - i <= word.size() || !SameText(sql.substr(i, word.size()), word) ||
          partOfName(sql[i + word.size()]))
        continue;
      size_t begin = i + word.size();
      while (begin < sql.size() && (sql[begin] == ' ' || sql[begin] == '\r' || sql[begin] == '\n'))
        ++begin;
      size_t end = begin;
      while (end < sql.size() && (partOfName(sql[end]) || sql[end] == '.' || sql[end] == '`'))
        ++end;
      if (end > begin) return std::string(sql.substr(begin, end - begin));
    }
  }
  return excerpt(sql);
}

} // namespace

Exportacao::Exportacao(AppContext& app, ExchangeFile& arquivo, db::Connection& conexao)
    : app_(app), db_(conexao), ui_(app.ui()), arq_(arquivo), estimate_(db_, "estimate"),
      qryEu(db_, "qryEu"), qryProd(db_, "qryProd"), qryTabelas(db_, "qryTabelas"),
      qryPrecos(db_, "qryPrecos"), qryTeste(db_, "qryTeste"), qryCidades(db_, "qryCidades"),
      qryCondPgto(db_, "qryCondPgto"), qrySecao(db_, "qrySecao"), qryCliente(db_, "qryCliente"),
      qryVendedor(db_, "qryVendedor"), qryItens(db_, "qryItens"), qryEmpresa(db_, "qryEmpresa"),
      qryParametros(db_, "qryParametros") {}

void Exportacao::withRetries(const db::Query& q, const std::function<void()>& work) {
  db::retryOnConflict(work, [&](int retry, const db::DbError& erro) {
    app_.log(LogLevel::Warning,
             cp1252("Exportação: nova tentativa ") + std::to_string(retry) + " de " +
                 std::to_string(db::kRetries) + cp1252(" após erro do servidor na tabela ") +
                 tableOf(q.statement()) + " (" + escritor_ + "): " + erro.what());
  });
}

void Exportacao::abrir(db::Query& q, std::vector<std::string> linhas) {
  q.close();
  q.setSql(std::move(linhas));
  withRetries(q, [&] {
    q.close();
    q.open();
  });
}

int64_t Exportacao::estimar(std::string_view tabela) {
  abrir(estimate_, {"select table_rows from information_schema.tables",
                    " where table_schema=database() and table_name=" + db_.sqlText(tabela)});
  return estimate_.eof() ? 0 : estimate_.integer(0);
}

void Exportacao::abrirFluxo(db::Query& q, std::vector<std::string> linhas) {
  q.close();
  q.setSql(std::move(linhas));
  withRetries(q, [&] {
    q.close();
    q.openStream();
  });
}

void Exportacao::executar(db::Query& q, std::string sql) {
  q.close();
  q.setSql(std::vector<std::string>{std::move(sql)});
  withRetries(q, [&] { q.execute(); });
}

void Exportacao::medidor(int64_t maximo) {
  maximoMedidor_ = maximo;
  ui_.progress(Run::Export, 0, maximo);
}

std::string Exportacao::cnpjEmpresa() {
  if (!qryEmpresa.active()) abrir(qryEmpresa, {"select * from cadempresa"});
  return qryEmpresa.text("cnpj");
}

std::string Exportacao::parametro(std::string_view coluna) {
  if (!qryParametros.active()) abrir(qryParametros, {"select * from cadparametos"});
  return qryParametros.text(coluna);
}

void Exportacao::CorrigirForaDeLinha() {
  iniciar("CorrigirForaDeLinha");
  executar(qryProd, "update cadprod set foradelinha='N' where foradelinha is null");
}

} // namespace fv::exportacao
