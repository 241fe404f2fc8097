#include "export/ExportBoxes.h"

namespace fv {

const std::vector<ExportBox>& exportBoxes() {
  static const std::vector<ExportBox> caixas = {
      {"01", "cb01", "01 - Layout", true, true},
      {"02", "cb02", "02 - Vendedor", true, true},
      {"03", "cb03", "03 - Cidades", true, true},
      {"04", "cb04", "04 - Condição de Pagamento", true, true},
      {"05", "cb05", "05 - Filial / Unidade", true, true},
      {"06", "cb06", "06 - Forma de Pagamento", true, true},
      {"07", "cb07", "07 - Grupo de Produto", true, true},
      {"08", "cb08", "08 - Marca", true, true},
      {"09", "cb09", "09 - Lista / Tabela de Preço", true, true},
      {"10", "cb10", "10 - Tipos de Status de Pedido", false, true},
      {"11", "cb11", "11 - Motivo de Visita Sem Venda", true, true},
      {"13", "cb13", "13 - Preço dos Produtos por Tabela", true, true},
      {"15", "cb15", "15 - Produto", true, true},
      {"16", "cbx16", "16 - Pedido", false, true},
      {"17", "cbx17", "17 - Itens do Pedido", false, false},
      {"18", "cb18", "18 - Clientes", true, true},
      {"19", "cb19", "19 - Título Financeiro", true, true},
      {"20", "cb20", "20 - Rota / Roteiro de Visita", true, true},
      {"21", "cb21", "21 - Clientes da Rota", true, true},
      {"22", "cb22", "22 - Atualiza Status do Pedido", false, true},
      {"28", "cbx28", "28 - Pedidos Excluídos", true, true},
  };
  return caixas;
}

const ExportBox* exportBoxByTag(std::string_view tag) {
  for (const auto& c : exportBoxes())
    if (tag == c.tag) return &c;
  return nullptr;
}

ExportSelection ExportSelection::inicial() {
  ExportSelection s;
  for (const auto& c : exportBoxes())
    if (c.marcadaAoIniciar) s.marcadas_.insert(c.tag);
  return s;
}

ExportSelection ExportSelection::nenhuma() {
  return {};
}

void ExportSelection::marcar(std::string_view tag, bool marcada) {
  // A disabled box cannot be checked.
  const ExportBox* c = exportBoxByTag(tag);
  if (!c) return;
  if (marcada && c->habilitada)
    marcadas_.insert(c->tag);
  else
    marcadas_.erase(c->tag);
}

} // namespace fv
