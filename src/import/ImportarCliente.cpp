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

// What the customer's city in u_nfe_municipios gives it: state and, for a postal code too
// short, the city's; country and city name. Without a row the record's state and postal code
// stay and the others are empty.
struct CustomerPlace {
  std::string uf, cep, codpais, pais, cidade;
};

CustomerPlace LerCidade(Importacao& imp, const Customer& d) {
  CustomerPlace p{d.state, d.postalCode, {}, {}, {}};
  db::Query q(imp.con(), "qryCidades");
  q.setSql({"select  uf, nome, codpais, pais, CEPMU  from u_nfe_municipios where id=" +
            imp.con().sqlText(d.city)});
  q.open();
  if (q.eof()) return p;
  p.uf = q.text("uf");
  p.codpais = q.text("codpais");
  p.pais = q.text("pais");
  p.cidade = UpperCase(q.text("nome"));
  if (p.cep.size() < 5) p.cep = q.text("CEPMU");
  return p;
}

// Columns and their values, in a statement's order.
using Columns = std::vector<std::pair<const char*, std::string>>;

// The telephones and the address, in the order every customer statement writes them.
Columns phonesAndAddress(const Customer& d, const CustomerPlace& p) {
  return {{"Tel1", d.phone1},     {"Tel2", d.phone2}, {"Endereco", d.street},
          {"Bairro", d.district}, {"CEP", p.cep},     {"UF", p.uf}};
}

// The house number through the tablet's customer id, in that order.
Columns houseNumberToTabletId(const Customer& d) {
  return {{"Numero", d.houseNumber},
          {"Complemento", d.complement},
          {"codmunicipio", LimparTexto(SomenteDigitos(d.city))},
          {"Obs", d.notes},
          {"idCliente", d.idCliente}};
}

Columns operator+(Columns a, const Columns& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// The row the ERP knows: its first match edited and saved, or a new row with only the
// edited columns. A failing save does not stop the import.
void EditarCliente(Importacao& imp, const Customer& d, const CustomerPlace& p) {
  auto& c = imp.con();
  const std::string t = Trim(d.taxId);
  db::Query q(c, "qryCliente");
  q.setSql({std::string(t.size() == 18 ? "select * from cadcliente where cnpj="
                                       : "select * from cadcliente where cpf=") +
            c.sqlText(t)});
  q.open();
  const Columns colunas = phonesAndAddress(d, p) +
                          Columns{{"Fantasia", d.tradeName}, {"Cliente", d.name}} +
                          houseNumberToTabletId(d);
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

void AtualizarOuInserirCliente(Importacao& imp, const Customer& d, const CustomerPlace& p) {
  auto& c = imp.con();
  const std::string T = c.sqlText(d.taxId);
  db::Query q(c, "qryCliente");
  q.setSql({"select * from cadcliente where cnpj=" + T + " or cpf=" + T});
  q.open();
  const bool existe = !q.eof();

  const std::string codpais = SomenteDigitos(p.codpais);
  // Seller to the tablet's customer id, as the update and the insert write them.
  const Columns customerColumns = Columns{{"CodFunc", d.seller},
                                          {"Cliente", d.name},
                                          {"Fantasia", d.tradeName},
                                          {"ie", d.registration}} +
                                  phonesAndAddress(d, p) + houseNumberToTabletId(d);
  if (*d.taxIdNumber > 0) {
    std::vector<std::string> linhas = {"update cadcliente set "};
    const Columns parametros =
        customerColumns + Columns{{"codpais", codpais}, {"pais", p.pais}, {"cidade", p.cidade}};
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

  const bool cnpj = Trim(d.taxId).size() == 18;
  std::string sql =
      cnpj ? " insert into cadcliente (CNPJ,CodFunc,Cliente, Fantasia,ie,Tel1,Tel2,Endereco,Bairro,"
             "CEP,UF,Numero, Complemento,codmunicipio,Obs,idCliente,dtcadastro, codpais,pais,"
             "cidade)  values ("
           : "insert into cadcliente (cpf,CodFunc,Cliente,Fantasia,rg,Tel1,Tel2,Endereco,Bairro,"
             "CEP,UF,Numero,Complemento,codmunicipio,Obs,idCliente,dtcadastro,codpais,pais,"
             "cidade,Apelido)  values (";
  sql += c.sqlText(d.taxId) + ",";
  for (const auto& coluna : customerColumns)
    sql += c.sqlText(coluna.second) + ",";
  sql += "current_date," + c.sqlText(codpais) + "," + c.sqlText(p.pais) + "," + c.sqlText(p.cidade);
  if (!cnpj) sql += "," + c.sqlText(d.tradeName);
  sql += ")";
  c.execute(sql);
}

} // namespace

void ImportarCliente(Importacao& imp, const Customer& d) {
  imp.checkedCode(SomenteDigitos(d.city), "cadcliente", "codmunicipio",
                  "campo 8 (cidade) do cliente");
  if (d.customerCode == "0")
    imp.checkedCode(d.seller, "cadcliente", "CodFunc", "campo 6 (vendedor) do cliente");
  const CustomerPlace place = LerCidade(imp, d);
  if (d.customerCode != "0")
    EditarCliente(imp, d, place);
  else
    AtualizarOuInserirCliente(imp, d, place);
}

} // namespace fv::importacao
