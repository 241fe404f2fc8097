// Product records (15): description and unit, cuts, prices and discount room, the
// availability flag.
#include "export_support.h"

#include <gtest/gtest.h>

namespace fvtest {
namespace {

// The 26 positions of a product record from the ones that vary.
std::string produto(const std::string& codigo, const std::string& secao, const std::string& marca,
                    const std::string& descricao, const std::string& estoque,
                    const std::string& unidade, const std::string& preco,
                    const std::string& temDesconto, const std::string& desconto,
                    const std::string& embalagem, const std::string& disponivel,
                    const std::string& referencia, const std::string& ncm) {
  return fields({"15",    codigo, secao,       marca, descricao,  estoque,
                 unidade, preco,  temDesconto, "0",   desconto,   "",
                 "0",     "0",    "0",         "0",   "0",        "Embalagem: 1X" + embalagem,
                 "0",     "0",    disponivel,  "0",   referencia, "",
                 ncm,     "1",    "1"});
}

// Descriptions of this ERP hold up to 80 characters; a wider column shows the cut at 100.
const std::string kProdutos = R"(
alter table cadprod modify descricao varchar(150);
insert into cadsecao values (1, 'Mercearia', 'S');
insert into cadprod (codprod, descricao, und, codsecao, CodMarca, referencia,
  NomenclaturaMercosul, qtestoque, punit, vlmenorpreco, MultiploAtacado, EnviaTablet, Excluido,
  foradelinha) values
  (7, 'Arroz Tipo 1 5kg', 'FD', 1, 2, 'REF-7', '10063021', 35.5, 10, 8, 12, 'S', 'N', 'N'),
  (1234, 'Feijão Carioca', 'PCT', 1, null, null, null, 0, 10, 10, null, 'S', 'S', 'N'),
  (3, 'Sabão', 'UN', 1, null, null, null, 1, 1, 1, null, 'S', 'N', 'N'),
  (4, '  Sal e  ', 'UN', 1, null, null, null, 1, 1, 1, null, 'S', 'N', 'N'),
  (5, 'Produto Sem Seção', 'UN', 9, null, null, null, 1, 1, 1, null, 'S', 'N', 'N'),
  (6, ')" + std::string(98, 'A') +
                              R"(', 'CAIXA', 1, 1, null, null, 123456.789, 100000, 120000,
   null, 'N', 'N', 'N'),
  (8, 'Produto Zero', 'UN', 1, null, null, null, 5, 0, 0, 1, 'S', 'S', 'S'),
  (9, 'Estoque Negativo', 'UN', 1, null, null, null, -2, 3.3, 2.97, 6, 'S', 'N', 'S');
)";

TEST(ExportProduct, FieldsCutsAndAvailability) {
  const std::string arroz = produto("007", "1", "2", "Arroz Tipo 1 5kg FD", "35.5", "FD", "10.000",
                                    "1", "20.00", "12", "1", "REF-7", "10063021");
  const std::string caixa = produto("006", "1", "1", std::string(98, 'A') + " C", "123456.7", "CAI",
                                    "100000.0", "1", "-20.00", "", "0", "", "");
  const std::string zero =
      produto("008", "1", "", "Produto Zero UN", "5", "UN", "0.000", "0", "0", "1", "0", "", "");
  runExportCases({
      {"stock checked by the ERP",
       "insert into cadparametos (verestoque) values ('S');" + kProdutos,
       {"--only", "15"},
       {arroz,
        produto("1234", "1", "", "Feijao Carioca PCT", "0", "PCT", "10.000", "0", "0.00", "", "0",
                "", ""),
        caixa, zero,
        produto("009", "1", "", "Estoque Negativo UN", "-2", "UN", "3.300", "1", "10.00", "6", "0",
                "", "")},
       true},
      {"stock not checked",
       "insert into cadparametos (verestoque) values ('s');" + kProdutos,
       {"--only", "15"},
       {arroz,
        produto("1234", "1", "", "Feijao Carioca PCT", "0", "PCT", "10.000", "0", "0.00", "", "1",
                "", ""),
        caixa, zero,
        produto("009", "1", "", "Estoque Negativo UN", "-2", "UN", "3.300", "1", "10.00", "6", "1",
                "", "")},
       true},
      {"no product", "", {"--only", "15"}, {}},
  });
}

} // namespace
} // namespace fvtest
