// Separator and line-break bytes typed into the ERP: every field of the exchange file stays
// one field on one line, with blanks where the database holds "|", CR, LF or NUL.
#include "export_support.h"

#include <gtest/gtest.h>
#include <regex>

namespace fvtest {
namespace {

// "|", CR, LF and NUL in every text column the writers read, lengths kept where a
// statement's condition or the column's size depends on them (tax ids, codes, units).
const char* const kHostileBytes = R"(
update cadfunc set nome=concat(nome, '|\r\n\0'), IMEI='35|\r\n\09',
  email=concat(email, '|\r\n\0');
update u_nfe_municipios set nome=concat(nome, '|\r\n\0'), uf='|\n' where id=2303709;
update cadformapagamento set descricao=concat(descricao, '|\r\n\0');
update cadempresa set fantasia=concat(fantasia, '|\r\n\0');
update cadmoeda set moeda=concat(moeda, '|\r\n\0');
update cadsecao set secao=concat(secao, '|\r\n\0');
update cadmarcas set marca=concat(marca, '|\r\n\0');
update cadtabprecos set Descricao=concat(Descricao, '|\r\n\0');
update cadmotivos set motivo=concat(motivo, '|\r\n\0');
update cadrotavenda set descricao=concat(descricao, '|\r\n\0');
update cadprod set descricao=insert(descricao, 2, 4, '|\r\n\0'), und='U|\r\n\0',
  referencia=concat(referencia, '|\r\n\0'), NomenclaturaMercosul='1006|\r\n\0';
update cadcliente set cliente=concat(cliente, '|\r\n\0'), fantasia=concat(fantasia, '|\r\n\0'),
  periodicidade=concat(periodicidade, '|\r\n\0'), contato=concat(contato, '|\r\n\0'),
  endereco=concat(endereco, '|\r\n\0'), bairro=concat(bairro, '|\r\n\0'),
  numero='10|\r\n\0', complemento=concat(complemento, '|\r\n\0'), cep='61600|\r\n\0',
  uf='|\n', obs=concat(obs, '|\r\n\0'), ie=concat(ie, '|\r\n\0'), rg=concat(rg, '|\r\n\0'),
  tel1=concat(tel1, '|\r\n\0'), tel2=concat(tel2, '|\r\n\0'),
  cnpj=insert(insert(cnpj, 11, 1, '|'), 3, 1, '\n'),
  cpf=insert(insert(cpf, 4, 1, '|'), 12, 1, '\r');
update pedido set obs2=concat(ifnull(obs2, ''), '|\r\n\0');
update clienterota set Ativo='\n' where CodClienteRota=3;
)";

std::vector<std::string> lines(const std::string& file) {
  std::vector<std::string> out;
  size_t from = 0;
  for (size_t end; (end = file.find("\r\n", from)) != std::string::npos; from = end + 2)
    out.push_back(file.substr(from, end - from));
  EXPECT_EQ(from, file.size()) << "the file ends inside a line";
  return out;
}

TEST(ExportFieldBytes, EveryRecordKeepsItsFieldsOnOneLine) {
  ExportWorkplace w;
  w.seed(readFile(std::string(FV_FIXTURES_DIR) + "/export/erp-pequeno.sql"));
  w.seed(kHostileBytes);
  auto r = w.exportar({"--with", "16"});
  ASSERT_EQ(r.status, 0) << r.err;
  const std::vector<std::string> got = lines(w.exchangeFile());
  // The same ERP without those bytes: the hand-written exchange file of the golden test.
  const std::vector<std::string> clean =
      lines(readFile(std::string(FV_FIXTURES_DIR) + "/export/ForcaVenda.TXT"));
  ASSERT_EQ(got.size(), clean.size());
  for (size_t i = 0; i < got.size(); ++i) {
    SCOPED_TRACE("line " + std::to_string(i + 1) + ": " + got[i]);
    EXPECT_EQ(got[i].find_first_of(std::string("\r\n\0", 3)), std::string::npos);
    EXPECT_EQ(got[i].substr(0, 3), clean[i].substr(0, 3));
    EXPECT_EQ(std::count(got[i].begin(), got[i].end(), '|'),
              std::count(clean[i].begin(), clean[i].end(), '|'));
  }

  // Fields that pass through the sanitiser keep its output (CR already a blank there);
  // the others get blanks too. Customer 2: its name, phone and formatted CPF.
  auto cliente = std::find_if(got.begin(), got.end(),
                              [](const std::string& l) { return l.rfind("18|2|", 0) == 0; });
  ASSERT_NE(cliente, got.end());
  EXPECT_NE(cliente->find("|Maria do Socorro Araujo    |"), std::string::npos) << *cliente;
  EXPECT_NE(cliente->find("|(85) 99999-0001    |"), std::string::npos) << *cliente;
  EXPECT_NE(cliente->find("|123 456789 09|"), std::string::npos) << *cliente;
  // A route's last field, written without "|" after it.
  EXPECT_NE(std::find(got.begin(), got.end(), "21|2|34 567.890 0001-12|3|2|2| "), got.end());
}

// The active flag of a price list is written as stored: a "|" there is a blank too.
TEST(ExportFieldBytes, PriceListFlag) {
  ExportWorkplace w;
  w.seed("insert into cadtabprecos values (3, 'Tabela Bar', '|', 'S', 0, null);");
  auto r = w.exportar({"--only", "09"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(w.exchangeFile(), records({fields({"09", "3", "Tabela Bar", " ", "01"})}));
}

} // namespace
} // namespace fvtest
