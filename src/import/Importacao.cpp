#include "import/Importacao.h"

#include "import/ItemRow.h"
#include "platform/db/Query.h"
#include "platform/text/TextRoutines.h"

namespace fv::importacao {

const std::string& Importacao::verEstoque() {
  if (!verEstoque_) {
    if (opcoes_.verEstoque) {
      verEstoque_ = *opcoes_.verEstoque;
    } else {
      db::Query q(con(), "qryParametros");
      q.setSql({"select * from cadparametos"});
      q.open();
      verEstoque_ = q.text("VerEstoque");
    }
  }
  return *verEstoque_;
}

const ItemOrder& Importacao::pedidoDoItem(const std::string& numped) {
  if (numped.empty() || numped != numpedDoItem_) {
    db::Query pedido(con(), "qryPedido");
    pedido.setSql({"select * from pedido where numped=" + SomenteDigitos(numped)});
    pedido.open();
    pedidoDoItem_ = LerPedidoDoItem(pedido);
    numpedDoItem_ = numped;
  }
  return pedidoDoItem_;
}

const std::string& Importacao::verEstoqueForcaVendas() {
  if (!verEstoqueForcaVendas_) {
    db::Query param(con(), "qryParamGerais");
    param.setSql({"select VerEstoqueForcaVendas from paramgerais"});
    param.open();
    verEstoqueForcaVendas_ = param.text("VerEstoqueForcaVendas");
  }
  return *verEstoqueForcaVendas_;
}

size_t Importacao::tamanhoIdPedido() {
  if (!tamanhoIdPedido_) {
    db::Query q(con(), "qryColuna");
    q.setSql({"select character_maximum_length as tamanho from information_schema.columns",
              "where table_schema=database() and lower(table_name)='pedido'",
              "and lower(column_name)='iditemordivo'"});
    q.open();
    tamanhoIdPedido_ = q.eof() || q.text("tamanho").empty()
                           ? size_t(40)
                           : static_cast<size_t>(std::stoull(q.text("tamanho")));
  }
  return *tamanhoIdPedido_;
}

void Importacao::listarPedido(const std::string& numped) {
  estado().importedOrders.push_back(numped);
  ui().files(FileList::ImportedOrders, ListChange::Append, numped);
}

} // namespace fv::importacao
