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

void Importacao::listarPedido(const std::string& numped) {
  estado().importedOrders.push_back(numped);
  ui().files(FileList::ImportedOrders, ListChange::Append, numped);
}

} // namespace fv::importacao
