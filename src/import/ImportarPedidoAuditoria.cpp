// Audit-only header: the order goes into pedidotab alone, dated by the record.
#include "import/Numbers.h"
#include "import/Operations.h"
#include "platform/db/Query.h"
#include "platform/text/TextRoutines.h"

namespace fv::importacao {

namespace {

void InserirPedidoAuditoria(Importacao& imp, const Record& r, const std::string& codcli,
                            const std::string& hora) {
  auto& c = imp.con();
  // Numbered apart from the ERP's orders: this copy has no pedido row, and the order it
  // stands for takes its own number when it is imported.
  db::Query ultimo(c, "qryTeste");
  ultimo.setSql({"select greatest(coalesce(max(numped), 0) + 1, " +
                 std::to_string(kPrimeiroNumeroAuditoria) + ") as numped from pedidotab"});
  ultimo.open();
  std::string sql = "insert into pedidotab set  numped=" + db::sqlInteger(ultimo.text("numped")) +
                    ", faturado='N', Estatistica='S', codusur=";
  sql += db::sqlNumber(VirgulaParaPonto(r[10]));
  sql += ", usuariodig='TABLET'";
  sql += ", codcli=" + SomenteDigitos(codcli);
  sql += ", codfunc=" + SomenteDigitos(r[10]);
  sql += ", vlcomissao=0, PercComiss=0, lote=0";
  sql += ", NumPedExt=" + SomenteDigitos(r[12]);
  sql += ", vltotal=" + db::sqlNumber(VirgulaParaPonto(r[16]));
  sql += ", vlliquido=" + db::sqlNumber(VirgulaParaPonto(r[17]));
  sql += ", qtItens=" + SomenteDigitos(r[18]);
  sql += ", dtpedido=" + c.sqlText(RemoverSeparadores(r[15]).substr(0, 8));
  sql += ", IdItemOrdivo=" + SomenteDigitos(r[1]);
  sql += ", HrPedido=" + c.sqlText(hora);
  sql += ", CodMoeda=" + SomenteDigitos(r[3]);
  sql += ", CodForma=" + SomenteDigitos(r[4]);
  sql += ", obs2=" + c.sqlText(LimparTexto(r[21]));
  sql += ", longitude=" + c.sqlText(r[29]);
  sql += ", latitude=" + c.sqlText(r[28]);
  sql += ", tipopedido=" + c.sqlText(imp.estado().TipoPedidoAtual);
  c.execute(sql);
}

} // namespace

void ImportarPedidoAuditoria(Importacao& imp, const Record& r) {
  auto& c = imp.con();
  db::Query existente(c, "qryAuditoria");
  // The id as the copy stores it.
  existente.setSql(
      {"select * from pedidotab where  IdItemOrdivo=" + c.sqlText(SomenteDigitos(r[1]))});
  existente.open();
  if (existente.eof()) {
    std::string codcli = SomenteDigitos(r[7]);
    if (r[7] == "0") {
      db::Query cliente(c, "qryCliente");
      BuscarCliente(cliente, imp, r[8]);
      codcli = SomenteDigitos(cliente.text("codcli"));
      if (cliente.eof()) {
        InserirClienteSemCadastro(imp, r[8]);
        BuscarCliente(cliente, imp, r[8]);
        codcli = cliente.text("codcli");
        AvisarClienteNaoEncontrado(imp, r[8]);
      }
    }
    InserirPedidoAuditoria(imp, r, codcli, HoraPedido(r[15]));
  }
  existente.refresh();
  imp.estado().PedidoAtual = existente.text("numped");
}

} // namespace fv::importacao
