// Audit-only header: the order goes into pedidotab alone, dated by the record.
#include "import/Numbers.h"
#include "import/Operations.h"
#include "platform/db/Query.h"
#include "platform/text/TextRoutines.h"

namespace fv::importacao {

namespace {

void InserirPedidoAuditoria(Importacao& imp, const HeaderRecord& h, const std::string& codcli,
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
  sql += *h.seller;
  sql += ", usuariodig='TABLET'";
  sql += ", codcli=" + SomenteDigitos(codcli);
  sql += ", codfunc=" + *h.sellerDigits;
  sql += ", vlcomissao=0, PercComiss=0, lote=0";
  sql += ", NumPedExt=" + *h.tabletOrderNumberDigits;
  sql += ", vltotal=" + *h.total;
  sql += ", vlliquido=" + *h.netTotalNumber;
  sql += ", qtItens=" + *h.itemCountDigits;
  sql += ", dtpedido=" + c.sqlText(*h.orderDate);
  sql += ", IdItemOrdivo=" + *h.tabletOrderIdDigits;
  sql += ", HrPedido=" + c.sqlText(hora);
  sql += ", CodMoeda=" + *h.currencyDigits;
  sql += ", CodForma=" + *h.paymentFormDigits;
  sql += ", obs2=" + c.sqlText(*h.observation);
  sql += ", longitude=" + c.sqlText(*h.longitude);
  sql += ", latitude=" + c.sqlText(*h.latitude);
  sql += ", tipopedido=" + c.sqlText(imp.order().TipoPedidoAtual);
  c.execute(sql);
}

} // namespace

void ImportarPedidoAuditoria(Importacao& imp, const HeaderRecord& h) {
  auto& c = imp.con();
  db::Query existente(c, "qryAuditoria");
  // The id as the copy stores it.
  existente.setSql(
      {"select * from pedidotab where  IdItemOrdivo=" + c.sqlText(*h.tabletOrderIdDigits)});
  existente.open();
  if (existente.eof()) {
    std::string codcli = *h.customerCodeDigits;
    if (*h.customerCode == "0") {
      const std::string& cnpjCpf = *h.taxId;
      db::Query cliente(c, "qryCliente");
      BuscarCliente(cliente, imp, cnpjCpf);
      codcli = SomenteDigitos(cliente.text("codcli"));
      if (cliente.eof()) {
        InserirClienteSemCadastro(imp, cnpjCpf);
        BuscarCliente(cliente, imp, cnpjCpf);
        codcli = cliente.text("codcli");
        AvisarClienteNaoEncontrado(imp, cnpjCpf);
      }
    }
    InserirPedidoAuditoria(imp, h, codcli, *h.orderTime);
  }
  existente.refresh();
  imp.order().PedidoAtual = existente.text("numped");
}

} // namespace fv::importacao
