#pragma once
// What the item imports (normal and audit-only) share: the order, seller and product rows,
// the promotion flag and the item row statement.
#include "import/CalcularComissaoLucro.h"
#include "import/Importacao.h"
#include "import/ItemOrder.h"
#include "import/ItemRecord.h"
#include "platform/db/Query.h"

#include <string>

namespace fv::importacao {

// SQL literals of one item row, in the statement's column order.
struct ItemValues {
  std::string IdItemOrdivo, numped, codprod, punit, qt, vldesc, vlliq, dtpedido, codcli, ptabela,
      pcusto, vllucro, perlucro, vllucroreal, perlucroreal, vlcomissao, codfunc, promocao;
};

// " Insert into <tabela> (...) values (...)" for pedidoitens or pedidoitenstab.
void InserirItem(Importacao& imp, const char* tabela, const ItemValues& v);

// The values an item row and its audit copy share: ids, price, dates, customer, the
// product's prices, profit and commission, seller, promotion. Each caller adds its own
// quantity, discount and net value.
ItemValues valoresDoItem(Importacao& imp, const ItemRecord& r, const std::string& numped,
                         const std::string& codprod, const ItemOrder& ordem,
                         const db::Query& produto, const CommissionProfit& f);

// The item's order row (pedido or pedidotab): customer, seller digits and date.
ItemOrder LerPedidoDoItem(db::Query& q);

// "select * from cadfunc where codfunc=" + the seller's digits.
void AbrirVendedor(db::Query& q, const std::string& codfunc);
// "select * from cadprod where codprod='" + field 2 + "'".
void AbrirProduto(db::Query& q, Importacao& imp, const std::string& codprod);
// PT and PC: "0" put in front of punit and pcusto, ready for the statement.
std::string PrecoTabela(const db::Query& produto);
std::string PrecoCusto(const db::Query& produto);

// "S" when a promotion running today holds the product, else "N".
std::string FlagPromocao(Importacao& imp, const db::Query& produto);

// " round(" + number text + ",2)"
std::string Arredondado2(double valor);

} // namespace fv::importacao
