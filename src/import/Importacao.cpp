#include "import/Importacao.h"

#include "platform/db/Query.h"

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
