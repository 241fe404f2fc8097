// What the export run reports while it works: the headline, the folders, the row and the
// progress per row, and its start and end.
#include "export/ExportRun.h"
#include "platform/files/WindowsPath.h"
#include "platform/text/Cp1252.h"
#include "support/RecordingObserver.h"
#include "support/TempDir.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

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
  EXPECT_EQ(ui.pumps, 2);
  EXPECT_EQ(ui.runs, (std::vector<std::pair<fv::Run, bool>>{{fv::Run::Export, true},
                                                            {fv::Run::Export, false}}));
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
