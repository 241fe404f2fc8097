#include "export/CurrentPromotions.h"

#include "export/FieldValues.h"
#include "platform/text/TextRoutines.h"

#include <charconv>

namespace fv::exportacao {

namespace {

// The number a statement would read from these digits; nothing when it is too long for
// any product code to match.
bool chave(std::string_view digitos, int64_t& valor) {
  auto r = std::from_chars(digitos.data(), digitos.data() + digitos.size(), valor);
  return r.ec == std::errc() && r.ptr == digitos.data() + digitos.size();
}

} // namespace

void CurrentPromotions::carregar(db::Query& q) {
  q.close();
  q.setSql({"select  cadpromocaoitens.Preco, cadpromocao.DtInicio, cadpromocao.DtFim,",
            " cadpromocaoitens.CodProd", "from cadpromocao, cadpromocaoitens",
            "where current_date between  dtinicio and dtfim",
            "and cadpromocao.CodPromocao = cadpromocaoitens.CodPromocao",
            "order by cadpromocaoitens.CodProd, cadpromocao.CodPromocao"});
  q.open();
  porProduto_.clear();
  if (q.eof()) return;
  const int preco = q.fieldIndex("Preco"), inicio = q.fieldIndex("DtInicio"),
            fim = q.fieldIndex("DtFim"), produto = q.fieldIndex("CodProd");
  for (; !q.eof(); q.next()) {
    auto [lugar, novo] = porProduto_.try_emplace(q.integer(produto));
    if (!novo) continue; // the first row of a product is the one taken
    std::string& f = lugar->second;
    f = VirgulaParaPonto(q.text(preco));
    f += '|';
    f += dataFormatada(q, inicio, "yyyymmdd");
    f += '|';
    f += dataFormatada(q, fim, "yyyymmdd");
    f += '|';
  }
}

std::string_view CurrentPromotions::campos(std::string_view produto) const {
  int64_t codigo = 0;
  if (chave(SomenteDigitos(produto), codigo))
    if (auto p = porProduto_.find(codigo); p != porProduto_.end()) return p->second;
  return "|||";
}

} // namespace fv::exportacao
