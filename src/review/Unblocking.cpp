#include "review/Unblocking.h"

#include "platform/text/Cp1252.h"
#include "platform/text/TextRoutines.h"

#include <vector>

namespace fv::review {

std::optional<Message> DesbloquearPedido(const db::Query& qryLista) {
  if (qryLista.text("bloqueado") == "N")
    return Message{cp1252("Este pedido não está bloqueado"), cp1252("Atenção"),
                   MessageIcon::Warning, MessageButtons::Ok};
  return std::nullopt;
}

namespace {

// The user by login or user code, with a profile; the password condition follows.
std::vector<std::string> cabecalhoBusca(const db::Connection& conexao, std::string_view nome) {
  return {"select * from cadusuario,cadperfil left join cadperfil2 on  cadperfil.codperfil = "
          "cadperfil2.codperfil2 ",
          " where cadusuario.perfil=cadperfil.codperfil",
          " and (login = " + conexao.sqlText(nome) +
              " or codusur = " + db::sqlNumber(SomenteDigitos(nome)) + ")"};
}

Message recusa(const std::string& texto) {
  return {texto, cp1252("Informação"), MessageIcon::Warning, MessageButtons::Ok};
}

} // namespace

Authorization AutorizarDesbloqueio(db::Connection& conexao, const Settings& settings,
                                   db::Query& qryLista, std::string_view numped,
                                   std::string_view nome, std::string_view senha) {
  db::Query queryLogin(conexao, "QueryLogin");
  bool achou = false;
  if (!settings.loginKey.empty()) {
    auto linhas = cabecalhoBusca(conexao, nome);
    linhas.push_back(" and cadusuario.senha =  AES_ENCRYPT(" + conexao.sqlText(senha) + "," +
                     db::sqlNumber(settings.loginKey) + ") ");
    queryLogin.setSql(std::move(linhas));
    queryLogin.open();
    achou = queryLogin.recordCount() > 0;
  }
  if (!achou) {
    auto linhas = cabecalhoBusca(conexao, nome);
    linhas.push_back(" and senha =  " + conexao.sqlText(Trim(senha)));
    queryLogin.close();
    queryLogin.setSql(std::move(linhas));
    queryLogin.open();
    achou = queryLogin.recordCount() > 0;
  }

  Authorization r;
  if (!achou) {
    r.resultado = LoginResult::Recusado;
    r.mensagem =
        recusa(settings.loginKey.empty()
                   ? cp1252("Senha ou login errado. A chave das senhas cifradas do ERP não está "
                            "configurada ([login] encryption_key de forcavendas.ini).")
                   : cp1252("Senha ou login errado. Solicite a chave de desbloqueio do sistema."));
    return r;
  }

  queryLogin.first();
  if (queryLogin.text("status") == "N") {
    r.resultado = LoginResult::NaoAutorizado;
    r.mensagem = Message{cp1252("Você está cadastrado no sistema, mas, não \rpossui autorização "
                                "para usá-lo neste momento. \r\rConsulte o administrador do "
                                "sistema."),
                         cp1252("Login não autorizado"), MessageIcon::Error, MessageButtons::Ok};
    return r;
  }

  std::string login = queryLogin.text("login");
  std::string codusur = queryLogin.text("codusur");
  db::Query qryEu(conexao, "qryEu");
  qryEu.setSql({"update pedido set ", "dtdesbloqueio=current_date", ",hrdesbloqueio=current_time",
                ",usuariodesbloqueio=" + conexao.sqlText(login),
                ",codusurdesbloqueio=" + conexao.sqlText(codusur), ",bloqueado='N'",
                " where numped=" + db::sqlNumber(numped)});
  qryEu.execute();

  qryLista.refresh();
  qryLista.locate("numped", numped);
  r.resultado = LoginResult::Autorizado;
  r.numped = std::string(numped);
  return r;
}

} // namespace fv::review
