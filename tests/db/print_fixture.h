#pragma once
// A small ERP for the page documents: one company, one customer, one seller, one typist
// and order 1234 with as many items as a test asks, each 2 x 1,50. Documents are printed
// at 20/03/2026 14:05:09.
#include "platform/report/Document.h"
#include "platform/report/PlacementList.h"
#include "platform/text/Cp1252.h"
#include "platform/text/Format.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace fvtest {

// a followed by b.
inline std::vector<std::string> join(std::vector<std::string> a,
                                     const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

class PrintFixture : public ::testing::Test {
protected:
  void SetUp() override {
    db.run(R"(
      INSERT INTO cadempresa (codempresa, fantasia, cnpj, endereco, numero, bairro, cep, cidade, uf,
                              telefone)
        VALUES (1, 'LOJA MODELO', '11.222.333/0001-44', 'RUA A', '10', 'CENTRO', '01000-000',
                'SAO PAULO', 'SP', '1133334444');
      INSERT INTO cadparametos (CodParametro, OrdemDescricao, ImprCabecalho) VALUES (1, 'N', 'S');
      INSERT INTO cadcliente (codcli, cliente, fantasia, cnpj, cpf, tel1, endereco, numero, bairro,
                              cep, cidade, uf, PontoReferencia)
        VALUES (7, 'MERCADO JOAO', 'JOAO', '12.345.678/0001-90', '123.456.789-00', '1199998888',
                ' AV BRASIL ', '100 ', 'VILA NOVA', '02000-000', 'CAMPINAS ', 'SP', 'CLIENTE');
      INSERT INTO cadfunc (codfunc, nome, Apelido) VALUES (3, 'MARIA SOUZA', 'MARIA'),
        (4, 'PEDRO DIGITADOR', NULL);
      INSERT INTO cadusuario (codusur, login, CodFunc) VALUES (9, 'pedro', 4);
      INSERT INTO cadformapagamento (codforma, descricao) VALUES (0, 'A VISTA'), (2, 'BOLETO');
      INSERT INTO cadmoeda (codmoeda, moeda) VALUES (1, 'DINHEIRO');
      INSERT INTO pedido (numped, codcli, codfunc, codusur, CodMoeda, CodForma, tipopedido,
                          dtpedido, dtprevisao, vlliquido, PontoReferencia)
        VALUES (1234, 7, 3, 9, 1, NULL, 'E', '2026-03-05', '2026-03-10', 30, 'PORTAO AZUL');
    )");
  }
  static constexpr fv::DateTime kNow{2026, 3, 20, 14, 5, 9};

  // Items 1..n of order 1234: product i, "REF nn", "PRODUTO nn", 2 x 1,50, weight 0,5.
  void addItems(int n) {
    for (int i = 1; i <= n; ++i) {
      char code[16];
      std::snprintf(code, sizeof code, "%02d", i);
      addItem(i, std::string("PRODUTO ") + code, std::string("REF ") + code);
    }
  }
  void addItem(int codprod, const std::string& descricao, const std::string& referencia = "R") {
    auto& c = db.connection();
    c.execute("INSERT INTO cadprod (codprod, descricao, und, referencia, peso) VALUES (" +
              std::to_string(codprod) + ", " + c.sqlText(descricao) + ", 'UN', " +
              c.sqlText(referencia) + ", 0.5)");
    c.execute("INSERT INTO pedidoitens (numped, codprod, qt, punit) VALUES (1234, " +
              std::to_string(codprod) + ", 2, 1.5)");
  }

  // The placement list as UTF-8 lines without their CR LF.
  static std::vector<std::string> lines(const fv::report::Document& d) {
    std::vector<std::string> out;
    std::istringstream in(fv::toUtf8(fv::report::placementList(d)));
    for (std::string l; std::getline(in, l);) {
      EXPECT_EQ(l.back(), '\r');
      l.pop_back();
      out.push_back(l);
    }
    return out;
  }
  // The lines of the given page whose row is in [from, to].
  static std::vector<std::string> rows(const fv::report::Document& d, int page, int from, int to) {
    std::vector<std::string> out;
    for (const std::string& l : lines(d)) {
      int p = 0, r = 0;
      std::sscanf(l.c_str(), "%d\t%d", &p, &r);
      if (p == page && r >= from && r <= to) out.push_back(l);
    }
    return out;
  }
  // The lines whose text contains what.
  static std::vector<std::string> containing(const fv::report::Document& d,
                                             const std::string& what) {
    std::vector<std::string> out;
    for (const std::string& l : lines(d))
      if (l.substr(l.rfind('\t') + 1).find(what) != std::string::npos) out.push_back(l);
    return out;
  }

  TestDatabase db;
};

} // namespace fvtest
