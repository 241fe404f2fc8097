// What the export run reports while it works: the headline, the folders, the row and the
// progress per row, and its start and end.
#include "export/ExportRun.h"
#include "platform/files/WindowsPath.h"
#include "platform/text/Cp1252.h"
#include "support/RecordingObserver.h"
#include "support/TempDir.h"
#include "support/TestDatabase.h"

#include <atomic>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <utility>

using fv::cp1252;

namespace {

class ExportObserverTest : public ::testing::Test {
protected:
  void SetUp() override {
    ctx.settings.driveC = tmp.path();
    ctx.conexao.connect(db.params());
    ctx.observer = &ui;
    ctx.clock.fixed = fv::DateTime{2024, 3, 5, 14, 30, 7};
  }

  fvtest::TestDatabase db;
  fvtest::TempDir tmp;
  fvtest::RecordingObserver ui;
  fv::AppContext ctx;
};

TEST_F(ExportObserverTest, ARunShowsEachRowAndSaysItEnded) {
  db.run(cp1252("insert into cadmoeda values (1, 'Dinheiro', 'DI', 'S'), (3, 'Boleto', 'BO', "
                "'S');"));
  auto selecao = fv::ExportSelection::nenhuma();
  selecao.marcar("01", true);
  selecao.marcar("06", true);
  fv::executeExport(ctx, selecao);

  EXPECT_EQ(
      ui.headlinesOf(fv::Run::Export),
      (std::vector<std::string>{cp1252("AGUARDE O TÉRMINO DO PROCESSAMENTO"),
                                cp1252("EXPORTAÇÃO GERADA COM SUCESSO... 05/03/2024 14:30:07")}));
  EXPECT_EQ(ui.details[fv::Detail::SendFolder], "C:\\Zelmor\\Sincronizador\\Arquivos\\Enviar");
  EXPECT_EQ(ui.details[fv::Detail::ImportFolder], "C:\\Zelmor\\Sincronizador\\Arquivos\\Buscados");
  EXPECT_EQ(ui.detailsOf(fv::Detail::Row),
            (std::vector<std::string>{"Dinheiro", "Boleto", "Processo"}));
  EXPECT_EQ(ui.progresses[fv::Run::Export].max, 2);
  EXPECT_EQ(ui.progresses[fv::Run::Export].pos, 2);
  EXPECT_EQ(ui.runs, (std::vector<std::pair<fv::Run, bool>>{{fv::Run::Export, true},
                                                            {fv::Run::Export, false}}));
}

// A stop asked while the run works (a signal, the window closing) ends it between two rows:
// the writer and row are named, the run says it ended, and the exchange file of the last
// complete run stays as it was.
TEST_F(ExportObserverTest, AStopBetweenRowsEndsTheRunAndKeepsThePreviousFile) {
  db.run(cp1252("insert into cadmoeda values (1, 'Dinheiro', 'DI', 'S'), (3, 'Boleto', 'BO', "
                "'S');"));
  const auto arquivo =
      fv::files::localPath(tmp.path(), "C:\\Zelmor\\Sincronizador\\Arquivos\\Enviar") /
      "ForcaVenda.TXT";
  std::filesystem::create_directories(arquivo.parent_path());
  { std::ofstream(arquivo) << "anterior"; }
  struct StopAtFirstRow : fvtest::RecordingObserver {
    std::atomic<bool> stop{false};
    void detail(fv::Run run, fv::Detail d, std::string_view text) override {
      RecordingObserver::detail(run, d, text);
      if (d == fv::Detail::Row) stop = true;
    }
  } parar;
  ctx.observer = &parar;
  ctx.stopRequest = &parar.stop;
  auto selecao = fv::ExportSelection::nenhuma();
  selecao.marcar("06", true);
  try {
    fv::executeExport(ctx, selecao);
    ADD_FAILURE() << "the run went on after the stop";
  } catch (const fv::ExportError& e) {
    EXPECT_STREQ(e.what(), "ExportarFormasPagamento, linha 1: interrompido");
  }
  EXPECT_EQ(parar.detailsOf(fv::Detail::Row), std::vector<std::string>{"Dinheiro"});
  EXPECT_FALSE(parar.isRunning(fv::Run::Export));
  EXPECT_EQ(fvtest::readFile(arquivo), "anterior");
}

// A set streamed from the server has the server's estimate of its main table's rows as the
// gauge's range: the position never passes the range, and the gauge ends full at the rows
// the set had, whether the estimate was above (a customer without a city code left out) or
// below (each receivable once per parameters row).
TEST_F(ExportObserverTest, AStreamedSetsGaugeStaysInItsRangeAndEndsFull) {
  db.run("insert into cadempresa (codempresa, cnpj) values (1, '07.526.557/0001-00');\n"
         "insert into cadparametos (CodParametro, CodCliConsumidor) values (1, 99), (2, 98);\n"
         "insert into cadmoeda values (1, 'Dinheiro', 'DI', 'S'), (2, 'Cartao', 'CC', 'S');\n"
         "insert into cadcliente (codcli, cliente, cnpj, codmunicipio) values"
         " (1, 'Mercadinho', '12.345.678/0001-95', 2304400),"
         " (2, 'Sem cidade', '12.345.678/0001-95', 23);\n"
         "insert into contasreceber (codrec, parcela, codcli, dtfaturamento, dtvencimento,"
         " moeda, vlliq) values (1, 1, 1, '2024-03-01', '2024-04-01', 1, 10),"
         " (1, 2, 1, '2024-03-01', '2024-05-01', 1, 10),"
         " (2, 1, 1, '2024-03-01', '2024-04-01', 2, 5);");
  for (auto [tag, rows] : {std::pair{"18", 1}, std::pair{"19", 4}}) {
    fvtest::RecordingObserver seen;
    ctx.observer = &seen;
    auto selecao = fv::ExportSelection::nenhuma();
    selecao.marcar(tag, true);
    fv::executeExport(ctx, selecao);
    ASSERT_FALSE(seen.progressLog.empty()) << tag;
    for (const auto& p : seen.progressLog)
      EXPECT_LE(p.pos, p.max) << tag;
    EXPECT_EQ(seen.progressLog.back().pos, rows) << tag;
    EXPECT_EQ(seen.progressLog.back().max, rows) << tag;
  }
}

TEST_F(ExportObserverTest, AFailedRunKeepsTheHeadlineAndStillEnds) {
  db.run("insert into cadmarcas values (1, 'A'), (2, 'B');");
  db.run("alter table cadmarcas drop column marca;");
  auto selecao = fv::ExportSelection::nenhuma();
  selecao.marcar("08", true);
  try {
    fv::executeExport(ctx, selecao);
    FAIL() << "the run succeeded";
  } catch (const fv::ExportError& e) {
    EXPECT_EQ(e.escritor(), "ExportarMarcas");
    EXPECT_EQ(e.linha(), 1);
  }
  EXPECT_EQ(ui.headlinesOf(fv::Run::Export),
            std::vector<std::string>{cp1252("AGUARDE O TÉRMINO DO PROCESSAMENTO")});
  EXPECT_FALSE(ui.isRunning(fv::Run::Export));
}

} // namespace
