#include "export/Exportacao.h"

#include "platform/text/TextRoutines.h"

#include <cctype>
#include <stdexcept>

namespace fv::exportacao {

Exportacao::Exportacao(AppContext& app, ExchangeFile& arquivo, db::Connection& conexao)
    : db_(conexao), ui_(app.ui()), arq_(arquivo), rowCount_(db_, "count"), qryEu(db_, "qryEu"),
      qryProd(db_, "qryProd"), qryTabelas(db_, "qryTabelas"), qryPrecos(db_, "qryPrecos"),
      qryTeste(db_, "qryTeste"), qryCidades(db_, "qryCidades"), qryCondPgto(db_, "qryCondPgto"),
      qrySecao(db_, "qrySecao"), qryCliente(db_, "qryCliente"), qryVendedor(db_, "qryVendedor"),
      qryItens(db_, "qryItens"), qryEmpresa(db_, "qryEmpresa"),
      qryParametros(db_, "qryParametros") {}

namespace {

// The statement that counts the rows of a select: its select list replaced by count(*)
// up to the first "from" outside parentheses.
std::string contagem(const std::string& sql) {
  int nivel = 0;
  for (size_t i = 0; i + 4 <= sql.size(); ++i) {
    const char c = sql[i];
    if (c == '(') ++nivel;
    if (c == ')') --nivel;
    if (nivel == 0 && i > 0 && std::isspace(static_cast<unsigned char>(sql[i - 1])) &&
        SameText(sql.substr(i, 4), "from") &&
        (i + 4 == sql.size() || std::isspace(static_cast<unsigned char>(sql[i + 4]))))
      return "select count(*) " + sql.substr(i);
  }
  throw std::logic_error("no from clause to count: " + sql);
}

} // namespace

void Exportacao::abrir(db::Query& q, std::vector<std::string> linhas) {
  q.close();
  q.setSql(std::move(linhas));
  q.open();
}

int64_t Exportacao::contar(const std::vector<std::string>& linhas) {
  rowCount_.close();
  rowCount_.setSql(linhas); // for the lines joined as the statement runs them
  rowCount_.setSql({contagem(rowCount_.statement())});
  rowCount_.open();
  return rowCount_.integer(0);
}

void Exportacao::abrirFluxo(db::Query& q, std::vector<std::string> linhas) {
  q.close();
  q.setSql(std::move(linhas));
  q.openStream();
}

void Exportacao::executar(db::Query& q, std::string sql) {
  q.close();
  q.setSql(std::vector<std::string>{std::move(sql)});
  q.execute();
}

void Exportacao::medidor(int64_t maximo) {
  maximoMedidor_ = maximo;
  ui_.progress(Run::Export, 0, maximo);
}

std::string Exportacao::cnpjEmpresa() {
  if (!qryEmpresa.active()) {
    qryEmpresa.setSql({"select * from cadempresa"});
    qryEmpresa.open();
  }
  return qryEmpresa.text("cnpj");
}

std::string Exportacao::parametro(std::string_view coluna) {
  if (!qryParametros.active()) {
    qryParametros.setSql({"select * from cadparametos"});
    qryParametros.open();
  }
  return qryParametros.text(coluna);
}

void Exportacao::CorrigirForaDeLinha() {
  iniciar("CorrigirForaDeLinha");
  qryProd.close();
  qryProd.setSql({"update cadprod set foradelinha='N' where foradelinha is null"});
  qryProd.execute();
}

} // namespace fv::exportacao
