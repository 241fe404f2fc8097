// Customer lookups and the placeholder customer of the order header imports.
#include "import/Operations.h"
#include "platform/db/Query.h"
#include "platform/text/Cp1252.h"
#include "platform/text/TextRoutines.h"

namespace fv::importacao {

void BuscarCliente(db::Query& q, Importacao& imp, const std::string& cnpjCpf) {
  const std::string valor = imp.con().sqlText(cnpjCpf);
  q.close();
  q.setSql({"select * from cadcliente where cnpj=" + valor + " or cpf=" + valor});
  q.open();
}

void InserirClienteSemCadastro(Importacao& imp, const std::string& campo8) {
  const std::string t = Trim(campo8);
  // A formatted CNPJ has 18 characters; anything else is taken for a CPF.
  const char* cabeca = t.size() == 18 ? "insert into cadcliente (cnpj,cliente,fantasia) value ("
                                      : "insert into cadcliente (cpf,cliente,fantasia) value (";
  imp.con().execute(cabeca + imp.con().sqlText(t) +
                    ",'CLIENTE SEM CADASTRO','CLIENTE SEM CADASTRO')");
}

void AvisarClienteNaoEncontrado(Importacao& imp, const std::string& campo8) {
  imp.ui().ask({cp1252("Não foi encotrado o cliente com o CNPJ/CPF:     ") + campo8,
                cp1252("Atenção"), MessageIcon::Information, MessageButtons::Ok});
}

} // namespace fv::importacao
