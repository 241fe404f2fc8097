#include "import/ItemRow.h"

#include "import/Numbers.h"
#include "platform/db/Connection.h"
#include "platform/text/Format.h"
#include "platform/text/TextRoutines.h"

namespace fv::importacao {

void InserirItem(Importacao& imp, const char* tabela, const ItemValues& v) {
  std::string sql = std::string(" Insert into ") + tabela +
                    "                  (IdItemOrdivo, numped,codprod,punit,qt,vldesc,  "
                    "vlliq,dtpedido,codcli,ptabela,pcusto, vllucro,perlucro,vllucroreal,"
                    "perlucroreal,vlcomissao,codfunc,promocao) values (";
  for (const std::string* valor :
       {&v.IdItemOrdivo, &v.numped, &v.codprod, &v.punit, &v.qt, &v.vldesc, &v.vlliq, &v.dtpedido,
        &v.codcli, &v.ptabela, &v.pcusto, &v.vllucro, &v.perlucro, &v.vllucroreal, &v.perlucroreal,
        &v.vlcomissao, &v.codfunc, &v.promocao}) {
    if (valor != &v.IdItemOrdivo) sql += ',';
    sql += *valor;
  }
  sql += ')';
  imp.con().execute(sql);
}

ItemValues valoresDoItem(Importacao& imp, const ItemRecord& r, const std::string& numped,
                         const std::string& codprod, const ItemOrder& ordem,
                         const db::Query& produto, const CommissionProfit& f) {
  auto& c = imp.con();
  ItemValues v;
  v.IdItemOrdivo = c.sqlText(*r.IdItemOrdivo);
  v.numped = c.sqlText(numped);
  v.codprod = c.sqlText(codprod);
  v.punit = "ROUND(" + *r.punit + ",2)";
  v.dtpedido = c.sqlText(ordem.dtpedido);
  v.codcli = c.sqlText(ordem.codcli);
  v.ptabela = PrecoTabela(produto);
  v.pcusto = PrecoCusto(produto);
  v.vllucro = Arredondado2(f.vllucro);
  v.perlucro = Arredondado2(f.perlucro);
  v.vllucroreal = Arredondado2(f.vllucroreal);
  v.perlucroreal = Arredondado2(f.perlucroreal);
  v.vlcomissao = Arredondado2(f.vlcomissao);
  v.codfunc = c.sqlText(ordem.codfunc);
  v.promocao = c.sqlText(FlagPromocao(imp, produto));
  return v;
}

ItemOrder LerPedidoDoItem(db::Query& q) {
  ItemOrder p;
  p.faturado = !q.text("dtfatura").empty();
  p.codcli = q.text("codcli");
  p.codfunc = SomenteDigitos(q.text("codfunc"));
  // An order without a date is dated 30/12/1899, the ERP's day zero.
  DateTime d = q.date("dtpedido");
  p.dtpedido = d.year == 0 ? "18991230" : FormatDateTime("yyyymmdd", d);
  return p;
}

void AbrirVendedor(db::Query& q, const std::string& codfunc) {
  q.close();
  q.setSql({"select * from cadfunc where codfunc=" + db::sqlNumber(SomenteDigitos(codfunc))});
  q.open();
}

void AbrirProduto(db::Query& q, Importacao& imp, const std::string& codprod) {
  q.close();
  q.setSql({"select * from cadprod where codprod=" + imp.con().sqlText(codprod)});
  q.open();
}

std::string PrecoTabela(const db::Query& produto) {
  return SqlZeroMais(produto.text("punit"));
}

std::string PrecoCusto(const db::Query& produto) {
  return SqlZeroMais(produto.text("pcusto"));
}

std::string FlagPromocao(Importacao& imp, const db::Query& produto) {
  db::Query q(imp.con(), "qryPrecos");
  q.setSql({"select  cadpromocaoitens.Preco, cadpromocao.DtInicio, cadpromocao.DtFim",
            "from cadpromocao, cadpromocaoitens", "where current_date between  dtinicio and dtfim",
            "and cadpromocao.CodPromocao = cadpromocaoitens.CodPromocao",
            "and cadpromocaoitens.CodProd = " + SomenteDigitos(produto.text("codprod"))});
  q.open();
  return q.eof() ? "N" : "S";
}

std::string Arredondado2(double valor) {
  return " round(" + SqlNumero(TextoNumero(valor)) + ",2)";
}

} // namespace fv::importacao
