#include "export/Exportacao.h"

namespace fv::exportacao {

Exportacao::Exportacao(AppContext& app, ExchangeFile& arquivo, db::Connection& conexao)
    : db_(conexao), ui_(app.ui()), arq_(arquivo), estimate_(db_, "estimate"), qryEu(db_, "qryEu"),
      qryProd(db_, "qryProd"), qryTabelas(db_, "qryTabelas"), qryPrecos(db_, "qryPrecos"),
      qryTeste(db_, "qryTeste"), qryCidades(db_, "qryCidades"), qryCondPgto(db_, "qryCondPgto"),
      qrySecao(db_, "qrySecao"), qryCliente(db_, "qryCliente"), qryVendedor(db_, "qryVendedor"),
      qryItens(db_, "qryItens"), qryEmpresa(db_, "qryEmpresa"),
      qryParametros(db_, "qryParametros") {}

void Exportacao::abrir(db::Query& q, std::vector<std::string> linhas) {
  q.close();
  q.setSql(std::move(linhas));
  q.open();
}

int64_t Exportacao::estimar(std::string_view tabela) {
  estimate_.close();
  estimate_.setSql({"select table_rows from information_schema.tables",
                    " where table_schema=database() and table_name=" + db_.sqlText(tabela)});
  estimate_.open();
  return estimate_.eof() ? 0 : estimate_.integer(0);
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
