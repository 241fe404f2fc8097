// Customer record "18": a customer the ERP knows is edited, one registered on the tablet
// is updated or inserted by its CNPJ or CPF.
#include "import/Numbers.h"
#include "import/Operations.h"
#include "platform/db/Query.h"
#include "platform/text/Cp1252.h"
#include "platform/text/TextRoutines.h"

#include <utility>
#include <vector>

namespace fv::importacao {

namespace {

std::string Copia(const std::string& s, size_t n) {
  return s.substr(0, n);
}

std::string Telefone(const std::string& campo) {
  const std::string d = SomenteDigitos(campo);
  auto parte = [&](size_t inicio, size_t n) {
    return inicio < d.size() ? d.substr(inicio, n) : "";
  };
  const std::string t = d.size() >= 11 ? parte(0, 2) + ")" + parte(2, 5) + "-" + parte(7, 4)
                                       : parte(0, 2) + ")0" + parte(2, 4) + "-" + parte(6, 4);
  return "(" + Copia(t, 15);
}

struct CustomerFields {
  std::string T, vendedor, nome, fantasia, inscricao, tel1, tel2, endereco, bairro, cep, uf, numero,
      complemento, codigoCidade, obs, idCliente;
  std::string codpais, pais, cidade;
};

CustomerFields LerDados(const Record& r) {
  CustomerFields d;
  d.T = r[2];
  d.vendedor = r[6];
  d.nome = LimparTexto(Trim(r[10]));
  d.fantasia = LimparTexto(Copia(Trim(r[11]), 99));
  d.inscricao = r[14];
  d.tel1 = Telefone(r[15]);
  d.tel2 = Telefone(r[16]);
  d.endereco = LimparTexto(Trim(r[21]));
  d.bairro = LimparTexto(Copia(Trim(r[22]), 29));
  d.cep = r[23];
  d.uf = r[24];
  d.numero = Copia(Trim(r[28]), 8);
  d.complemento = LimparTexto(Copia(Trim(r[29]), 65));
  d.codigoCidade = r[8];
  d.obs = LimparTexto(Trim(r[25]));
  d.idCliente = LimparTexto(SomenteDigitos(r[37]));
  return d;
}

void LerCidade(Importacao& imp, CustomerFields& d) {
  db::Query q(imp.con(), "qryCidades");
  q.setSql({"select  uf, nome, codpais, pais, CEPMU  from u_nfe_municipios where id=" +
            imp.con().sqlText(d.codigoCidade)});
  q.open();
  if (q.eof()) return;
  d.uf = q.text("uf");
  d.codpais = q.text("codpais");
  d.pais = q.text("pais");
  d.cidade = UpperCase(q.text("nome"));
  if (d.cep.size() < 5) d.cep = q.text("CEPMU");
}

// The row the ERP knows: its first match edited and saved, or a new row with only the
// edited columns. A failing save does not stop the import.
void EditarCliente(Importacao& imp, const CustomerFields& d) {
  auto& c = imp.con();
  const std::string t = Trim(d.T);
  db::Query q(c, "qryCliente");
  q.setSql({std::string(t.size() == 18 ? "select * from cadcliente where cnpj="
                                       : "select * from cadcliente where cpf=") +
            c.sqlText(t)});
  q.open();
  const std::vector<std::pair<const char*, std::string>> colunas = {
      {"Tel1", d.tel1},
      {"Tel2", d.tel2},
      {"Endereco", LimparTexto(d.endereco)},
      {"Bairro", LimparTexto(d.bairro)},
      {"CEP", d.cep},
      {"UF", d.uf},
      {"Fantasia", LimparTexto(d.fantasia)},
      {"Cliente", LimparTexto(d.nome)},
      {"Numero", d.numero},
      {"Complemento", LimparTexto(d.complemento)},
      {"codmunicipio", LimparTexto(SomenteDigitos(d.codigoCidade))},
      {"Obs", LimparTexto(d.obs)},
      {"idCliente", d.idCliente}};
  std::string sql;
  if (!q.eof()) {
    std::string atribuicoes;
    for (const auto& [coluna, valor] : colunas)
      atribuicoes +=
          (atribuicoes.empty() ? "" : ",") + std::string(coluna) + "=" + c.sqlText(valor);
    sql =
        "update cadcliente set " + atribuicoes + " where codcli=" + db::sqlNumber(q.text("codcli"));
  } else {
    std::string nomes, valores;
    for (const auto& [coluna, valor] : colunas) {
      nomes += (nomes.empty() ? "" : ",") + std::string(coluna);
      valores += (valores.empty() ? "" : ",") + c.sqlText(valor);
    }
    sql = "insert into cadcliente (" + nomes + ") values (" + valores + ")";
  }
  try {
    c.execute(sql);
  } catch (const std::exception&) {
    imp.ignoreStatementError(false);
  }
}

void AtualizarOuInserirCliente(Importacao& imp, const Record& r, const CustomerFields& d) {
  auto& c = imp.con();
  const std::string T = c.sqlText(d.T);
  db::Query q(c, "qryCliente");
  q.setSql({"select * from cadcliente where cnpj=" + T + " or cpf=" + T});
  q.open();
  const bool existe = !q.eof();

  const std::string codpais = SomenteDigitos(d.codpais);
  const std::string codmunicipio = LimparTexto(SomenteDigitos(d.codigoCidade));
  if (LerNumero(SomenteDigitos(r[2])) > 0) {
    std::vector<std::string> linhas = {"update cadcliente set "};
    const std::vector<std::pair<const char*, std::string>> parametros = {
        {"CodFunc", d.vendedor},
        {"Cliente", d.nome},
        {"Fantasia", d.fantasia},
        {"ie", d.inscricao},
        {"Tel1", d.tel1},
        {"Tel2", d.tel2},
        {"Endereco", d.endereco},
        {"Bairro", d.bairro},
        {"CEP", d.cep},
        {"UF", d.uf},
        {"Numero", d.numero},
        {"Complemento", d.complemento},
        {"codmunicipio", codmunicipio},
        {"Obs", d.obs},
        {"idCliente", d.idCliente},
        {"codpais", codpais},
        {"pais", d.pais},
        {"cidade", d.cidade}};
    for (const auto& [nome, valor] : parametros)
      linhas.push_back((linhas.size() == 1 ? "" : ",") + std::string(nome) + "=" +
                       c.sqlText(valor));
    linhas.push_back("where CNPJ=" + T);
    linhas.push_back("or cpf=" + T);
    db::Query update(c, "qryInserir");
    update.setSql(std::move(linhas));
    try {
      update.execute();
    } catch (const std::exception&) {
      imp.ignoreStatementError(false);
      imp.ui().ask({"Erro ao atualizar cadastro de cliente", cp1252("Atenção"),
                    MessageIcon::Warning, MessageButtons::Ok});
    }
  }
  if (existe) return;

  const bool cnpj = Trim(d.T).size() == 18;
  std::string sql =
      cnpj ? " insert into cadcliente (CNPJ,CodFunc,Cliente, Fantasia,ie,Tel1,Tel2,Endereco,Bairro,"
             "CEP,UF,Numero, Complemento,codmunicipio,Obs,idCliente,dtcadastro, codpais,pais,"
             "cidade)  values ("
           : "insert into cadcliente (cpf,CodFunc,Cliente,Fantasia,rg,Tel1,Tel2,Endereco,Bairro,"
             "CEP,UF,Numero,Complemento,codmunicipio,Obs,idCliente,dtcadastro,codpais,pais,"
             "cidade,Apelido)  values (";
  for (const std::string* v :
       {&d.T, &d.vendedor, &d.nome, &d.fantasia, &d.inscricao, &d.tel1, &d.tel2, &d.endereco,
        &d.bairro, &d.cep, &d.uf, &d.numero, &d.complemento, &codmunicipio, &d.obs, &d.idCliente})
    sql += c.sqlText(*v) + ",";
  sql += "current_date," + c.sqlText(codpais) + "," + c.sqlText(d.pais) + "," + c.sqlText(d.cidade);
  if (!cnpj) sql += "," + c.sqlText(d.fantasia);
  sql += ")";
  c.execute(sql);
}

} // namespace

void ImportarCliente(Importacao& imp, const Record& r) {
  CustomerFields d = LerDados(r);
  imp.checkedCode(SomenteDigitos(d.codigoCidade), "cadcliente", "codmunicipio",
                  "campo 8 (cidade) do cliente");
  if (r[1] == "0")
    imp.checkedCode(d.vendedor, "cadcliente", "CodFunc", "campo 6 (vendedor) do cliente");
  LerCidade(imp, d);
  if (r[1] != "0")
    EditarCliente(imp, d);
  else
    AtualizarOuInserirCliente(imp, r, d);
}

} // namespace fv::importacao
