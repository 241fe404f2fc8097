// Sellers and supervisors (02), with the price tables of the one company whose tablets
// choose among them, and the flex balance of the current month.
#include "export/Exportacao.h"
#include "export/FieldValues.h"
#include "platform/text/TextRoutines.h"

#include <charconv>

namespace fv::exportacao {

void Exportacao::ExportarVendedores() {
  iniciar("ExportarVendedores");
  db::Query& q = qryVendedor;
  abrir(q, {"select * from cadfunc where (recebecomissao='S' or supervisor='S') and "
            "length(email)>5 "});
  Columns<"codfunc", "nome", "IMEI", "email", "supervisor", "NumPedAtual", "NumPedInicial",
          "NumPedFinal", "Ativo", "CodTabelaPrecoTablet">
      c;
  registros(q, c, "nome", [&] {
    arq_.Escrever("02|");
    arq_.EscreverCampo(q.text(c["codfunc"]));
    arq_.EscreverCampo(corte(LimparTexto(q.text(c["nome"])), 100));
    arq_.EscreverCampo(q.text(c["IMEI"]));
    arq_.EscreverCampo(LimparTexto(q.text(c["email"])));
    arq_.EscreverCampo(q.text(c["supervisor"]) == "S" ? "2" : "1");
    arq_.EscreverCampo(q.text(c["NumPedAtual"]));
    arq_.EscreverCampo(q.text(c["NumPedInicial"]));
    arq_.EscreverCampo(q.text(c["NumPedFinal"]));
    arq_.EscreverCampo(q.text(c["Ativo"]) == "S" ? "1" : "0");

    // Price tables the seller may use, for the one company whose tablets choose them.
    std::string tabelas;
    if (cnpjEmpresa() == kCnpjTabelasProprias) {
      abrir(qryTeste, {"select * from CadTabPrecos where codtab= " +
                       db::sqlNumber(SomenteDigitos(q.text(c["CodTabelaPrecoTablet"])))});
      if (qryTeste.eof()) {
        tabelas = "1";
      } else if (q.text(c["supervisor"]) == "N") {
        tabelas = FormatFloat("0", q.number(c["CodTabelaPrecoTablet"]));
      } else {
        abrir(qryTeste, {"select * from CadTabPrecos"});
        const int codtab = qryTeste.fieldIndex("CodTab");
        for (; !qryTeste.eof(); qryTeste.next()) {
          if (!tabelas.empty()) tabelas += ',';
          tabelas += FormatFloat("0", qryTeste.number(codtab));
        }
      }
    }
    arq_.EscreverCampo(tabelas);
    arq_.Escrever("||");

    // Flex balance of the current month: what the seller sold above or below the table.
    if (linha_ == 1) carregarSaldosFlex();
    int64_t vendedor = 0;
    const std::string digitos = SomenteDigitos(q.text(c["codfunc"]));
    auto r = std::from_chars(digitos.data(), digitos.data() + digitos.size(), vendedor);
    auto saldo = r.ec == std::errc() ? saldosFlex_.find(vendedor) : saldosFlex_.end();
    arq_.EscreverCampo(saldo != saldosFlex_.end() ? saldo->second : std::string());
  });
}

// The flex balances of every seller in one statement instead of one per seller: the same
// sums, grouped by seller.
void Exportacao::carregarSaldosFlex() {
  abrir(qryEu, {"select pedido.codfunc, round(sum(pedidoitens.punit-pedidoitens.ptabela),2) "
                "SaldoFlex",
                " from pedido, pedidoitens", " where pedido.numped=pedidoitens.numped",
                " and year(pedido.dtfatura) = year(CURRENT_DATE)",
                " and MONTH(pedido.dtfatura) = MONTH(CURRENT_DATE)", " group by pedido.codfunc"});
  saldosFlex_.clear();
  if (qryEu.eof()) return;
  const int codfunc = qryEu.fieldIndex("codfunc"), saldo = qryEu.fieldIndex("SaldoFlex");
  for (; !qryEu.eof(); qryEu.next())
    if (!qryEu.isNull(codfunc))
      saldosFlex_[qryEu.integer(codfunc)] = VirgulaParaPonto(qryEu.text(saldo));
}

} // namespace fv::exportacao
