#pragma once
// Unblocking an order of "Pedidos Processados": the check before the login window and the
// login's authorisation, which records who unblocked the order and when.
#include "app/RunObserver.h"
#include "app/Settings.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"

#include <optional>
#include <string>
#include <string_view>

namespace fv::review {

// DesbloquearPedido (the menu entry "DESBLOQUEAR PEDIDO"), first step on the current
// qryLista row: when bloqueado is exactly "N" the warning "Este pedido não está
// bloqueado" (caption "Atenção") to show, and nothing else happens; otherwise (also an
// empty or null value) nothing, and the window opens the login window TLogin.
std::optional<Message> DesbloquearPedido(const db::Query& qryLista);

// What the login window does after AutorizarDesbloqueio.
enum class LoginResult {
  Recusado,      // show the message, clear ValorSenha, focus ValorNome, stay open
  NaoAutorizado, // show the message (caption "Login não autorizado"), close; order unchanged
  Autorizado,    // order unblocked, qryLista refreshed and back on it: close
};

struct Authorization {
  LoginResult resultado = LoginResult::Recusado;
  std::optional<Message> mensagem; // shown before closing / staying open
  std::string numped;              // Autorizado: the unblocked order, current in qryLista
};

// AutorizarDesbloqueio (leaving ValorSenha, or OK): looks the user up by login or
// user code with the password enciphered by AES_ENCRYPT with settings.loginKey, then in
// plain text; an active user unblocks order `numped` (date, time, login, user code,
// bloqueado 'N'), and qryLista is refreshed and moved to that numped. The number is the
// one taken when the login window opened: the list may have been searched again while
// the window was open (a timer hides the main window, F5), and the unblock still goes to
// the order the user asked for. Name and password enter the statements only as escaped literals and
// are never logged. Without a configured key only the plain lookup runs, and a refusal then says
// the key is not configured. Throws DbError/ConversionError when a statement fails: the window
// shows the error and stays open.
Authorization AutorizarDesbloqueio(db::Connection& conexao, const Settings& settings,
                                   db::Query& qryLista, std::string_view numped,
                                   std::string_view nome, std::string_view senha);

} // namespace fv::review
