#pragma once
// A temporary drive C, a fresh ERP database with a small seed, and the import run driven
// in this process with a recording observer.
#include "app/AppContext.h"
#include "app/ConfigFiles.h"
#include "import/ImportRun.h"
#include "platform/db/Query.h"
#include "platform/files/WindowsPath.h"
#include "platform/text/Cp1252.h"
#include "support/OrderFileRecord.h"
#include "support/RecordingObserver.h"
#include "support/SampleOrders.h"
#include "support/TempDir.h"
#include "support/TestDatabase.h"

#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace fvimport {

namespace fs = std::filesystem;

using fvtest::CustomerField;
using fvtest::HeaderField;
using fvtest::ItemField;

// The base fields, then the changes over them.
template <class Field>
std::vector<Field> com(std::vector<Field> base, const std::vector<Field>& mudancas) {
  base.insert(base.end(), mudancas.begin(), mudancas.end());
  return base;
}

// Order header "16" of customer 10 and seller 5, tablet id 9001, a sale; `campos` fields
// long (the tag included).
inline std::string cabecalho(const std::vector<HeaderField>& mudancas = {}, size_t campos = 30) {
  return fvtest::sampleHeader(
      "9001",
      com<HeaderField>(
          {{"observation", "entregar cedo"}, {"latitude", "-23.55"}, {"longitude", "-46.63"}},
          mudancas),
      campos);
}

// Order item "17" of order 9001: product 100, 2 at 10.50.
inline std::string item(const std::vector<ItemField>& mudancas = {}) {
  return fvtest::sampleItem("9001", mudancas);
}

// Customer "18" registered on the tablet.
inline std::string cliente(const std::vector<CustomerField>& mudancas = {}) {
  return fvtest::record(com<CustomerField>({{"customerCode", "0"},
                                            {"taxId", "98.765.432/0001-10"},
                                            {"seller", "5"},
                                            {"city", "3550308"},
                                            {"name", "Mercado Bom Preco"},
                                            {"tradeName", "Bom Preco"},
                                            {"registration", "123456"},
                                            {"phone1", "(11) 98765-4321"},
                                            {"phone2", "11 3456-7890"},
                                            {"street", "Rua A"},
                                            {"district", "Centro"},
                                            {"postalCode", "01001-000"},
                                            {"state", "SP"},
                                            {"notes", "cliente novo"},
                                            {"houseNumber", "100"},
                                            {"complement", "fundos"},
                                            {"tabletCustomerId", "777"}},
                                           mudancas));
}

// An order file as the synchroniser finishes it: the lines, then the end marker.
inline std::string linhas(const std::vector<std::string>& ls, const std::string& fim = "\r\n") {
  std::string s;
  for (const auto& l : ls)
    s += l + fim;
  return s + "|FIM|" + fim;
}

// Records what the run shows, and lets a test act each time the run says which file or
// line it is at or that a file is done, between two records (a file arriving, a file
// vanishing, the connection killed...).
class Observer : public fvtest::RecordingObserver {
public:
  std::function<void()> aoProcessar;
  void detail(fv::Run run, fv::Detail d, std::string_view text) override {
    RecordingObserver::detail(run, d, text);
    if (aoProcessar && (d == fv::Detail::CurrentFile || d == fv::Detail::LineNumber)) aoProcessar();
  }
  void files(fv::FileList list, fv::ListChange change, std::string_view line) override {
    RecordingObserver::files(list, change, line);
    if (aoProcessar && list == fv::FileList::Processed) aoProcessar();
  }
};

class ImportTest : public ::testing::Test {
protected:
  fvtest::TempDir tmp;
  fvtest::TestDatabase db;
  Observer obs;
  fv::AppContext ctx;
  fv::ImportOptions opcoes;
  fv::ImportSession session; // the program's: its runs one after the other

  ImportTest() {
    fs::create_directories(tmp / "drive_c");
    ctx.settings.driveC = tmp / "drive_c";
    fs::create_directories(pasta());
    ctx.conexao.connect(db.params());
    ctx.observer = &obs;
    ctx.sync.importFolder = fv::kPastaBuscados;
    ctx.BloquearForcaVendas = "N";
    ctx.clock.fixed = fv::DateTime{2024, 5, 17, 14, 32, 10, 0};
    db.run(R"(
INSERT INTO paramgerais (BloquearForcaVendas, VerEstoqueForcaVendas, TipoImpForcaVenda) VALUES ('N', 'N', 0);
INSERT INTO cadparametos (verestoque) VALUES ('N');
INSERT INTO cadfunc (codfunc, nome, tipovendedor) VALUES (5, 'ANA', 'I');
INSERT INTO cadcliente (codcli, cliente, cnpj) VALUES (10, 'MERCADO CENTRAL', '12.345.678/0001-90');
INSERT INTO cadprod (codprod, descricao, qtestoque, punit, pcusto, percomis, PerComissExt) VALUES (100, 'ARROZ', 50, 10.5, 6, 5, 8);
INSERT INTO cadprod (codprod, descricao, qtestoque, punit, pcusto, percomis, PerComissExt) VALUES (101, 'FEIJAO', 50, 8, 4, 5, 8);
INSERT INTO u_nfe_municipios (id, nome, uf, codpais, pais, CEPMU) VALUES (3550308, 'Sao Paulo', 'SP', 1058, 'BRASIL', '01000000');
)");
  }

  fs::path pasta() const {
    return tmp / "drive_c" / "Zelmor" / "Sincronizador" / "Arquivos" / "Buscados";
  }
  fs::path backup() const { return tmp / "drive_c" / "bkp" / "ArqForcaVendas"; }
  std::string caminho(const std::string& nome) const {
    return std::string(fv::kPastaBuscados) + "\\" + nome;
  }
  fs::path arquivo(const std::string& nome, const std::string& bytes) {
    fvtest::writeFile(pasta() / nome, bytes);
    return pasta() / nome;
  }
  void importar() { fv::executeImport(ctx, opcoes, session); }
  // The run's error text, or empty when it succeeded.
  std::string importarComErro() {
    try {
      importar();
    } catch (const std::exception& e) {
      return e.what();
    }
    return {};
  }
  std::string q(const std::string& sql) { return db.scalar(sql); }
  void sql(const std::string& script) { db.run(script); }
};

} // namespace fvimport
