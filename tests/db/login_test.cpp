// Unblocking an order through the login: enciphered and plain passwords, refusals, the
// update of the order and the list kept on it.
#include "app/Clock.h"
#include "platform/text/Cp1252.h"
#include "review/OrderList.h"
#include "review/Unblocking.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

using namespace fv::review;
using fv::cp1252;

namespace {

class Login : public ::testing::Test {
protected:
  void SetUp() override {
    db.run(R"(
      INSERT INTO cadcliente (codcli, cliente) VALUES (1, 'ACME LTDA');
      INSERT INTO pedido (numped, NumPedExt, IdItemOrdivo, dtpedido, codcli, tipopedido,
                          bloqueado, vlliquido) VALUES
        (201, 7001, '1', CURRENT_DATE, 1, 'E', 'S', 10.00),
        (202, 7002, '2', CURRENT_DATE, 1, 'B', 'S', 20.00),
        (203, 7003, '3', CURRENT_DATE, 1, 'E', 'N', 30.00),
        (204, 7004, '4', CURRENT_DATE, 1, 'E', NULL, 40.00);
      CREATE TABLE pedidotab LIKE pedido;
      INSERT INTO cadperfil (codperfil, descricao) VALUES (1, 'GERENTE');
      INSERT INTO cadusuario (codusur, login, senha, status, perfil) VALUES
        (7, 'MARIA', AES_ENCRYPT('segr3do', 4321), 'S', 1),
        (8, 'PEDRO', 'abc', 'S', 1),
        (9, 'O''HARA', 'x''y', 'S', 1),
        (10, 'BLOQUEADO', 'abc', 'N', 1),
        (11, 'SEMPERFIL', 'abc', 'S', 99);
    )");
    settings.loginKey = "4321";
    lista.emplace(db.connection());
    OrderFilter f = initialFilter(fv::Clock{}.now());
    lista->PesquisarPedidos(f);
  }

  // Selects the order in the list as a click on its row would.
  void selecionar(const char* numped) { ASSERT_TRUE(lista->qryLista.locate("numped", numped)); }

  std::string pedido(const char* numped, const char* colunas) {
    return db.scalar(std::string("select concat_ws('|', ") + colunas +
                     ") from pedido where numped=" + numped);
  }

  Authorization autorizar(std::string_view nome, std::string_view senha) {
    return AutorizarDesbloqueio(db.connection(), settings, lista->qryLista,
                                lista->qryLista.text("numped"), nome, senha);
  }

  fvtest::TestDatabase db;
  fv::Settings settings;
  std::optional<OrderList> lista;
};

TEST_F(Login, OnlyAnOrderMarkedNIsRefusedBeforeTheLogin) {
  selecionar("203");
  auto m = DesbloquearPedido(lista->qryLista);
  ASSERT_TRUE(m);
  EXPECT_EQ(m->text, cp1252("Este pedido não está bloqueado"));
  EXPECT_EQ(m->caption, cp1252("Atenção"));
  EXPECT_EQ(m->icon, fv::MessageIcon::Warning);
  for (const char* numped : {"201", "204"}) { // blocked, and null
    selecionar(numped);
    EXPECT_FALSE(DesbloquearPedido(lista->qryLista)) << numped;
  }
}

TEST_F(Login, EncipheredAndPlainPasswordsUnblockTheSelectedOrder) {
  struct Caso {
    const char* numped;
    const char* nome;
    const char* senha;
    const char* gravado; // usuariodesbloqueio|codusurdesbloqueio|bloqueado
  };
  const Caso casos[] = {
      {"201", "MARIA", "segr3do", "MARIA|7|N"}, // enciphered with the key
      {"202", "8", "abc  ", "PEDRO|8|N"},       // user code; plain, trailing blanks trimmed
      {"204", "O'HARA", "x'y", "O'HARA|9|N"},   // quotes are only text
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    selecionar(c.numped);
    ASSERT_FALSE(DesbloquearPedido(lista->qryLista));
    Authorization r = autorizar(c.nome, c.senha);
    EXPECT_EQ(r.resultado, LoginResult::Autorizado);
    EXPECT_FALSE(r.mensagem);
    EXPECT_EQ(r.numped, c.numped);
    EXPECT_EQ(pedido(c.numped, "usuariodesbloqueio, codusurdesbloqueio, bloqueado"), c.gravado);
    EXPECT_EQ(pedido(c.numped, "dtdesbloqueio = current_date, hrdesbloqueio is not null"), "1|1");
    // The refreshed list is back on the same order and shows the unblocking.
    EXPECT_EQ(lista->qryLista.text("numped"), c.numped);
    EXPECT_EQ(lista->qryLista.text("bloqueado"), "N");
    EXPECT_EQ(processedRowColour(lista->qryLista),
              lista->qryLista.text("tipopedido") == "B" ? RowColour::Vermelha : RowColour::Normal);
  }
  // The enciphered password does not work as plain text, nor its plain text when stored
  // enciphered with another key.
  settings.loginKey = "1111";
  selecionar("201");
  EXPECT_EQ(autorizar("MARIA", "segr3do").resultado, LoginResult::Recusado);
}

TEST_F(Login, RefusalsLeaveTheOrderBlocked) {
  selecionar("201");
  struct Caso {
    const char* nome;
    const char* senha;
  };
  for (const Caso& c : {Caso{"MARIA", "errada"}, Caso{"NINGUEM", "abc"}, Caso{"SEMPERFIL", "abc"},
                        Caso{"' OR '1'='1", "' OR '1'='1"}}) {
    SCOPED_TRACE(c.nome);
    Authorization r = autorizar(c.nome, c.senha);
    EXPECT_EQ(r.resultado, LoginResult::Recusado);
    ASSERT_TRUE(r.mensagem);
    EXPECT_EQ(r.mensagem->text,
              "Senha ou login errado. Solicite a chave de desbloqueio do sistema.");
    EXPECT_EQ(r.mensagem->caption, cp1252("Informação"));
  }

  Authorization r = autorizar("BLOQUEADO", "abc");
  EXPECT_EQ(r.resultado, LoginResult::NaoAutorizado);
  ASSERT_TRUE(r.mensagem);
  EXPECT_EQ(r.mensagem->caption, cp1252("Login não autorizado"));
  EXPECT_EQ(r.mensagem->text,
            cp1252("Você está cadastrado no sistema, mas, não \rpossui autorização para usá-lo "
                   "neste momento. \r\rConsulte o administrador do sistema."));
  EXPECT_EQ(r.mensagem->icon, fv::MessageIcon::Error);
  EXPECT_EQ(pedido("201", "bloqueado, ifnull(usuariodesbloqueio, '-')"), "S|-");
}

TEST_F(Login, WithoutTheKeyOnlyPlainPasswordsWork) {
  settings.loginKey.clear();
  selecionar("201");
  Authorization r = autorizar("MARIA", "segr3do");
  EXPECT_EQ(r.resultado, LoginResult::Recusado);
  ASSERT_TRUE(r.mensagem);
  EXPECT_NE(r.mensagem->text.find("encryption_key"), std::string::npos);
  EXPECT_EQ(autorizar("PEDRO", "abc").resultado, LoginResult::Autorizado);
}

} // namespace
