#pragma once
// The look-ups the document headers print: typist, payment form and condition, seller,
// printing date. Every value enters the statements as a literal.
#include "platform/db/Connection.h"
#include "platform/text/Format.h"
#include "printing/ConsultaPedidoImpressao.h"

#include <optional>
#include <string>
#include <string_view>

namespace fv::printing {

// "Digitado por: " + the typist's nickname or name, "FORÇA DE VENDAS" when there is none.
std::string typistLine(db::Connection& conexao, std::string_view PedidoAtual);

// Gives an order without payment form the form 0, then reads the form's description.
// A failing select leaves the text empty, as does a missing form.
std::string paymentForm(db::Connection& conexao, std::string_view numped);

// The condition's name (moeda), when the order has one.
std::optional<std::string> paymentCondition(db::Connection& conexao, std::string_view numped);

// "Vendedor(a): " + the seller's name; "Venda Direta" for codfunc 0.
std::string sellerLine(db::Connection& conexao, std::string_view codfunc, double codfuncNumber);

// "   Impresso em: " + the date and time of printing.
std::string printedAtLine(const DateTime& agora);

// What a page header needs besides the connection: the order and the looked-up lines
// that stay the same on every page.
struct PageHeaderData {
  const PrintedOrder& pedido;
  std::string typistLine;
  std::string printedAtLine;
};

} // namespace fv::printing
