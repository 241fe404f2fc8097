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
#include "support/TempDir.h"
#include "support/TestDatabase.h"

#include <functional>
#include <gtest/gtest.h>
#include <map>

namespace fvimport {

namespace fs = std::filesystem;

using fvtest::registro;

inline std::map<int, std::string> com(std::map<int, std::string> base,
                                      const std::map<int, std::string>& mudancas) {
  for (const auto& [k, v] : mudancas)
    base[k] = v;
  return base;
}

// Order header "16" of customer 10 and seller 5, tablet id 9001, a sale.
inline std::string cabecalho(const std::map<int, std::string>& mudancas = {}) {
  return registro("16", 30,
                  com({{1, "9001"},
                       {3, "1"},
                       {4, "2"},
                       {6, "1"},
                       {7, "10"},
                       {8, "12.345.678/0001-90"},
                       {9, "3"},
                       {10, "5"},
                       {12, "1001"},
                       {15, "2024-05-17 14:32:10"},
                       {16, "21.00"},
                       {17, "21.00"},
                       {18, "1"},
                       {21, "entregar cedo"},
                       {25, "1"},
                       {28, "-23.55"},
                       {29, "-46.63"}},
                      mudancas));
}

// Order item "17" of order 9001: product 100, 2 at 10.50.
inline std::string item(const std::map<int, std::string>& mudancas = {}) {
  return registro(
      "17", 10,
      com({{1, "9001"}, {2, "100"}, {4, "0"}, {6, "21.00"}, {7, "10.50"}, {8, "10.50"}, {9, "2"}},
          mudancas));
}

// Customer "18" registered on the tablet.
inline std::string cliente(const std::map<int, std::string>& mudancas = {}) {
  return registro("18", 38,
                  com({{1, "0"},
                       {2, "98.765.432/0001-10"},
                       {6, "5"},
                       {8, "3550308"},
                       {10, "Mercado Bom Preco"},
                       {11, "Bom Preco"},
                       {14, "123456"},
                       {15, "(11) 98765-4321"},
                       {16, "11 3456-7890"},
                       {21, "Rua A"},
                       {22, "Centro"},
                       {23, "01001-000"},
                       {24, "SP"},
                       {25, "cliente novo"},
                       {28, "100"},
                       {29, "fundos"},
                       {37, "777"}},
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
  void importar() { fv::executeImport(ctx, opcoes); }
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
