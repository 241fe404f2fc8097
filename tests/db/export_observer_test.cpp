// What the export run shows while it works: the headline, the folders, a label and the
// gauge per row, and both buttons enabled at the end of a run that succeeded.
#include "app/Clock.h"
#include "platform/text/Cp1252.h"
#include "export/ExportRun.h"
#include "platform/files/WindowsPath.h"
#include "support/RecordingObserver.h"
#include "support/TempDir.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

using fv::cp1252;
using fv::Label;

namespace {

class ExportObserverTest : public ::testing::Test {
protected:
  void SetUp() override {
    fv::files::setDriveC(tmp.path());
    ctx.conexao.connect(db.params());
    ctx.observer = &ui;
    fv::Clock::setFixed(fv::DateTime{2024, 3, 5, 14, 30, 7});
  }
  void TearDown() override { fv::Clock::setFixed(std::nullopt); }

  std::vector<std::string> textos(Label label) const {
    std::vector<std::string> out;
    for (const auto& [l, t] : ui.statusLog)
      if (l == label) out.push_back(t);
    return out;
  }

  fvtest::TestDatabase db;
  fvtest::TempDir tmp;
  fvtest::RecordingObserver ui;
  fv::AppContext ctx;
};

TEST_F(ExportObserverTest, ARunShowsEachRowAndEnablesBothButtons) {
  db.run(cp1252("insert into cadmoeda values (1, 'Dinheiro', 'DI', 'S'), (3, 'Boleto', 'BO', "
                "'S');"));
  auto selecao = fv::SelecaoExportacao::nenhuma();
  selecao.marcar("01", true);
  selecao.marcar("06", true);
  fv::ExecutarExportacao(ctx, selecao);

  EXPECT_EQ(
      textos(Label::Label16),
      (std::vector<std::string>{cp1252("AGUARDE O TÉRMINO DO PROCESSAMENTO"),
                                cp1252("EXPORTAÇÃO GERADA COM SUCESSO... 05/03/2024 14:30:07")}));
  EXPECT_EQ(ui.labels[Label::Label10], "C:\\Zelmor\\Sincronizador\\Arquivos\\Enviar");
  EXPECT_EQ(ui.labels[Label::Label11], "C:\\Zelmor\\Sincronizador\\Arquivos\\Buscados");
  EXPECT_EQ(textos(Label::Label7), (std::vector<std::string>{"Dinheiro", "Boleto", "Processo"}));
  EXPECT_EQ(ui.gauges[fv::Gauge::Gauge1].max, 2);
  EXPECT_EQ(ui.gauges[fv::Gauge::Gauge1].pos, 2);
  EXPECT_EQ(ui.pumps, 2);
  EXPECT_TRUE(ui.enabled[fv::Control::btnExportacao]);
  EXPECT_TRUE(ui.enabled[fv::Control::btnImportacao]);
}

TEST_F(ExportObserverTest, AFailedRunKeepsTheHeadlineAndEnablesNothing) {
  db.run("insert into cadmarcas values (1, 'A'), (2, 'B');");
  db.run("alter table cadmarcas drop column marca;");
  auto selecao = fv::SelecaoExportacao::nenhuma();
  selecao.marcar("08", true);
  try {
    fv::ExecutarExportacao(ctx, selecao);
    FAIL() << "the run succeeded";
  } catch (const fv::ErroExportacao& e) {
    EXPECT_EQ(e.escritor(), "ExportarMarcas");
    EXPECT_EQ(e.linha(), 1);
  }
  EXPECT_EQ(textos(Label::Label16),
            std::vector<std::string>{cp1252("AGUARDE O TÉRMINO DO PROCESSAMENTO")});
  EXPECT_TRUE(ui.enabled.empty());
}

} // namespace
