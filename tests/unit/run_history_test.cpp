// What the runs leave for `forcavendas status`: the state file, replaced whole, read back as
// written; the recorder keeps the last success across a failure and counts the files then.
#include "app/RunHistory.h"
#include "platform/text/Cp1252.h"
#include "support/TempDir.h"
#include "workstation/RunRecorder.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;
using fvtest::writeFile;

namespace {

TEST(RunHistory, WrittenWholeAndReadBack) {
  fvtest::TempDir tmp;
  const fs::path file = tmp / "state" / "forcavendas" / "state";
  EXPECT_FALSE(fv::readRunHistory(file).exportRun) << "no file: nothing recorded";

  fv::RunHistory h;
  h.updated = 1715000000;
  h.exportRun = fv::RunRecord{1714999990,
                              1715000000,
                              fv::RunResult::Failed,
                              fv::cp1252("CadProd: tabela não existe\r\nsegunda linha"),
                              1714990000,
                              -1};
  h.importRun = fv::RunRecord{1714999000, 1714999100, fv::RunResult::Succeeded, "", 1714999100, 7};
  h.filesWaiting = 2;
  h.filesQuarantined = 1;
  fv::writeRunHistory(file, h);

  EXPECT_EQ(fs::status(file.parent_path()).permissions() & fs::perms::all, fs::perms::owner_all);
  for (const auto& entry : fs::directory_iterator(file.parent_path()))
    EXPECT_EQ(entry.path(), file) << "a temporary file was left";
  const fv::RunHistory back = fv::readRunHistory(file);
  ASSERT_TRUE(back.exportRun && back.importRun);
  EXPECT_EQ(back.exportRun->start, 1714999990);
  EXPECT_EQ(back.exportRun->result, fv::RunResult::Failed);
  // One line whatever the error held.
  EXPECT_EQ(back.exportRun->error, fv::cp1252("CadProd: tabela não existe\\x0d\\x0asegunda linha"));
  EXPECT_EQ(back.exportRun->lastSuccess, 1714990000);
  EXPECT_EQ(back.exportRun->orders, -1);
  EXPECT_EQ(back.importRun->orders, 7);
  EXPECT_EQ(back.filesWaiting, 2);
  EXPECT_EQ(back.filesQuarantined, 1);
  EXPECT_EQ(back.updated, 1715000000);

  // A file someone edited by hand: what does not read is left out, not guessed.
  writeFile(file, "export.end=yesterday\nexport.result=succeeded\nimport.end=2024-05-06T12:53:20Z\n"
                  "import.result=exploded\nfiles.waiting=-4\n");
  const fv::RunHistory edited = fv::readRunHistory(file);
  EXPECT_FALSE(edited.exportRun);
  EXPECT_FALSE(edited.importRun);
  EXPECT_EQ(edited.filesWaiting, -1);
}

TEST(RunHistory, RecorderKeepsTheLastSuccessAndCountsTheFiles) {
  fvtest::TempDir tmp;
  const fs::path file = tmp / "state";
  fv::AppContext ctx;
  ctx.settings.driveC = tmp / "c";
  const fs::path buscados = tmp / "c" / "Zelmor" / "Sincronizador" / "Arquivos" / "Buscados";
  writeFile(buscados / "a.txt", "16|1|\r\n");
  writeFile(buscados / "b.TXT", "16|2|\r\n");
  writeFile(buscados / "leia.doc", "x");
  writeFile(tmp / "c" / "bkp" / "ArqForcaVendas" / "Erros" / "c.txt", "x");
  writeFile(tmp / "c" / "bkp" / "ArqForcaVendas" / "Erros" / "c.txt.erro", "linha 1: ...");

  ctx.importedOrders = 2;
  fv::RunRecorder(ctx, fv::Run::Import, file).finish(fv::RunResult::Succeeded);
  const fv::RunHistory first = fv::readRunHistory(file);
  ASSERT_TRUE(first.importRun);
  EXPECT_EQ(first.importRun->orders, 2);
  EXPECT_EQ(first.importRun->lastSuccess, first.importRun->end);
  EXPECT_EQ(first.filesWaiting, 2);
  EXPECT_EQ(first.filesQuarantined, 1);

  fv::RunRecorder failing(ctx, fv::Run::Import, file);
  failing.finish(fv::RunResult::Failed, "servidor fora");
  failing.finish(fv::RunResult::Succeeded); // the end is recorded once
  fv::RunRecorder(ctx, fv::Run::Export, file).finish(fv::RunResult::Interrupted, "parado");
  const fv::RunHistory later = fv::readRunHistory(file);
  ASSERT_TRUE(later.importRun && later.exportRun);
  EXPECT_EQ(later.importRun->result, fv::RunResult::Failed);
  EXPECT_EQ(later.importRun->error, "servidor fora");
  EXPECT_EQ(later.importRun->lastSuccess, first.importRun->lastSuccess);
  EXPECT_EQ(later.exportRun->result, fv::RunResult::Interrupted);
  EXPECT_EQ(later.exportRun->lastSuccess, 0) << "never succeeded";
}

} // namespace
