// The export run through the real executable: which writers run, the exchange file as a
// whole, and what a failed run leaves behind.
#include "export_support.h"

#include <gtest/gtest.h>

namespace fvtest {
namespace {

const std::vector<std::string> kTodosOsTipos = {"--without",
                                                "01,02,03,04,05,06,07,08,09,10,11,13,15,16,17,"
                                                "18,19,20,21,22,28"};

TEST(ExportRun, ChosenRecordTypesOnly) {
  runExportCases({
      {"no box checked: an empty file", "", kTodosOsTipos, {}},
      {"layout alone", "", {"--only", "01"}, {"01|2.29|"}},
      {"status types have no writer", "", {"--only", "10,22"}, {}},
      {"run order, not option order",
       "insert into cadmotivos values (3,'Fechado');",
       {"--only", "11,09,01"},
       {"01|2.29|", "09|01|UNICA|01|01|", "11|3|Fechado|1|"}},
  });
}

TEST(ExportRun, StartStatesOnAnEmptyErp) {
  // Layout, the single price list and the empty lines before customers and receivables.
  ExportWorkplace w;
  auto r = w.exportar();
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(w.exchangeFile(), records({"01|2.29|", "09|01|UNICA|01|01|", "", ""}));
  EXPECT_NE(r.out.find("EXPORTAÇÃO GERADA COM SUCESSO... "), std::string::npos) << r.out;
}

TEST(ExportRun, ReplacesALongerFileAndFixesProductsFirst) {
  ExportWorkplace w;
  w.seed("insert into cadprod (codprod, descricao, foradelinha) values (1, 'PRODUTO UM', null);");
  writeFile(w.sendFolder() / "ForcaVenda.TXT", std::string(5000, 'x') + "\r\n");
  auto r = w.exportar({"--only", "01"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(w.exchangeFile(), records({"01|2.29|"}));
  EXPECT_EQ(w.db.scalar("select foradelinha from cadprod"), "N");
  // Nothing but the exchange file is left in the send folder; the import folder exists.
  std::vector<std::string> files;
  for (const auto& e : std::filesystem::directory_iterator(w.sendFolder()))
    files.push_back(e.path().filename().string());
  EXPECT_EQ(files, std::vector<std::string>{"ForcaVenda.TXT"});
  EXPECT_TRUE(std::filesystem::is_directory(w.sendFolder().parent_path() / "Buscados"));
}

TEST(ExportRun, AFailedWriterLeavesThePreviousFileAndSaysWhereItStopped) {
  ExportWorkplace w;
  w.seed(R"(insert into cadprod (codprod, descricao, foradelinha) values (1, 'PRODUTO UM', null);
insert into cadformapagamento (codforma, descricao, ValorMinimo) values (1, 'A VISTA', 0);
alter table cadformapagamento drop column ValorMinimo;)");
  const std::string previous = "01|2.29|\r\n03|2304400|FORTALEZA|CE|1|\r\n";
  writeFile(w.sendFolder() / "ForcaVenda.TXT", previous);

  auto r = w.exportar();
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(
      r.err.rfind("forcavendas: a exportação falhou: ExportarCondicoesPagamento, linha 1: ", 0), 0)
      << r.err;
  EXPECT_NE(r.err.find("'ValorMinimo' não encontrado"), std::string::npos) << r.err;
  EXPECT_EQ(r.out.find("SUCESSO"), std::string::npos) << r.out;
  EXPECT_EQ(w.exchangeFile(), previous);
  size_t entries = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(w.sendFolder()))
    ++entries;
  EXPECT_EQ(entries, 1u) << "a temporary file was left behind";
  // The fix-up made before the failure stays.
  EXPECT_EQ(w.db.scalar("select foradelinha from cadprod"), "N");
}

TEST(ExportRun, AFailedStatementBeforeAnyRowNamesTheWriterAlone) {
  ExportWorkplace w;
  w.seed("drop table cadmarcas;");
  auto r = w.exportar({"--only", "01,08"});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("a exportação falhou: ExportarMarcas: Table '"), std::string::npos) << r.err;
  EXPECT_EQ(w.exchangeFile(), "<missing>");
}

TEST(ExportRun, UnreadableTimerMinutesStopTheRunBeforeTheFile) {
  ExportWorkplace w;
  writeFile(w.tmp / "drive_c" / "Zelmor" / "Sincronizador" / "ConfigOrdivo.ini",
            "[CONFIGURACAO]\r\nTimerExportacao=99999999999\r\n");
  auto r = w.exportar({"--only", "01"});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("não é um valor inteiro válido"), std::string::npos) << r.err;
  EXPECT_FALSE(std::filesystem::exists(w.sendFolder()));
}

} // namespace
} // namespace fvtest
