// Stock cap of an item and the two kinds of stock-out records (ruptura).
#include "import/Numbers.h"
#include "import/Operations.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/text/Cp1252.h"

namespace fv::importacao {

namespace {

std::string Unidades(int64_t escalado) {
  return SqlNumero(TextoNumero(static_cast<double>(Desescalar(escalado))));
}

} // namespace

StockCoverage VerificarRuptura(Importacao& imp, const StockCapItem& item) {
  StockCoverage a{item.quantidade, 0};
  if (imp.verEstoqueForcaVendas() != "S" || imp.order().TipoPedidoAtual == "O") return a;

  const int64_t S = item.estoque, Q = item.quantidade;
  if (S - Q >= 0) {
    a = {Q, 0};
  } else if (S > 0) {
    a = {S, Q - S};
  } else {
    a = {0, Q};
  }
  if (a.emFalta > 0) {
    std::string sql = "INSERT INTO ruptura ( CodProd,CodCli,Qt,Data,Hora,CodUsur,Usuario,NumPed,"
                      "vlunit ) VALUES (";
    sql += db::sqlNumber(item.codprod) + ",";
    sql += db::sqlNumber(item.codcli) + ",";
    sql += Unidades(a.emFalta) + ",current_date,current_time,0,'FORCA VENDAS',";
    sql += db::sqlNumber(imp.order().PedidoAtual) + ",";
    sql += Unidades(item.preco) + ")";
    imp.con().execute(sql);
  }
  return a;
}

void GravarRuptura(Importacao& imp, const StockCapItem& item, const StockCoverage& a) {
  if (a.emFalta <= 0) return;
  std::string sql = "INSERT INTO ruptura ( "
                    "CodFilial,CodProd,CodCli,Qt,Data,Hora,CodUsur,Usuario,NumPed) VALUES (";
  sql += imp.checkedCode(db::sqlNumber(imp.order().FilialAtual), "ruptura", "CodFilial",
                         "campo 6 (filial) do pedido") +
         ",";
  sql += db::sqlNumber(item.codprod) + ",";
  sql += db::sqlNumber(item.codcli) + ",";
  sql += Unidades(a.emFalta) + ",current_date,current_time,0000000," + cp1252("'FORÇA DE VENDAS'") +
         ",";
  sql += db::sqlNumber(imp.order().PedidoAtual) + ")";
  imp.con().execute(sql);
}

} // namespace fv::importacao
