#pragma once
// The details window TfrmDetalhes without its widgets: the items of a received order
// (the audit copy in pedidoitenstab) and the order's header values, read from the
// current row of "Pedidos Originais".
#include "platform/db/Query.h"
#include "review/GridColumns.h"

#include <string>
#include <vector>

namespace fv::review {

// Captions of the window (UTF-8): "DETALHES", the button "SAIR [F1]".
inline constexpr const char* kTituloDetalhes = "DETALHES";
inline constexpr const char* kBotaoSairDetalhes = "SAIR [F1]";

// Value labels of the top panel, Windows-1252 bytes. Captions beside them: "CLIENTE:",
// "VALOR..:", "DATA...:", "TIPO.....:" (value in red), "PEDIDO..:", "EXTERNO:".
struct DetailsHeader {
  std::string cliente; // cliente
  std::string valor;   // vlliquido as "##,##0.00"
  std::string data;    // dtpedido as text (dd/mm/yyyy)
  std::string tipo;    // "BONIFICAÇÃO" for tipopedido "B", else "VENDA"
  std::string pedido;  // numped
  std::string externo; // NumPedExt
};

// The header values from the current qryOriginal row.
DetailsHeader readDetailsHeader(const db::Query& qryOriginal);

// Gives qryItens its statement for the order `numped` (the current qryOriginal row's when
// the window was asked for) and opens it (no ordering). Throws DbError when it fails.
void openDetailsItems(db::Query& qryItens, const std::string& numped);

// DBGrid1 of the details window over qryItens: CÓDIGO, DESCRIÇÃO (337), UND, QTDE,
// P.UNIT. and SUB-TOTAL ("##,##0.00").
const std::vector<GridColumn>& detailsItemColumns();

} // namespace fv::review
