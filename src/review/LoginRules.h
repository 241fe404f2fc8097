#pragma once
// The look and input rules of the login window TLogin, for the window to apply. The
// check itself is AutorizarDesbloqueio (Unblocking.h).
#include <cstddef>
#include <string>
#include <string_view>

namespace fv::review {

// Captions (UTF-8 source text).
inline constexpr const char* kTituloLogin = "Quelbra - Sistema de Gerenciamento de Negócio";
inline constexpr const char* kLoginFuncao = "Login do Sistema"; // lfuncao, white bold centred
inline constexpr const char* kLoginSistema = "FORÇA DE VENDAS"; // Label4, white bold
inline constexpr const char* kLoginUsuario = "Usuário:";        // Label2
inline constexpr const char* kLoginSenha = "Senha:";            // Label3
inline constexpr const char* kLoginSistemas = "Sistemas";       // Label6
// Label1 and Label5 show Settings::makerAddress and makerPhone (white); a click on
// Label1 opens the address in the browser (sys::openWithDesktop).

// An edit of the window: its length limit, case rule, bullets and hint.
struct LoginField {
  const char* nome; // control name
  size_t maximo;    // at most this many characters
  bool maiusculas;  // letters turn to capitals (else to small letters)
  bool oculto;      // each character shown as a bullet
  const char* dica; // hint (UTF-8)
};
inline constexpr LoginField kValorNome{"ValorNome", 15, true, false, "Digite seu nome de login"};
inline constexpr LoginField kValorSenha{"ValorSenha", 7, false, true,
                                        "Digete a sua senha (máximo de 7 dígitos"};

// The text an edit holds after typing: case turned by the rule, cut to its length.
// Windows-1252 bytes in and out (accented letters change case too, as Windows does).
std::string typedText(const LoginField& campo, std::string_view texto);

// Windows-1252 case changes of an edit's CharCase (ASCII and accented letters).
std::string upperCaseLogin(std::string_view texto);
std::string lowerCaseLogin(std::string_view texto);

} // namespace fv::review
