// The real program's desktop face: one instance per user, the running one brought to the
// front, and the end without a host file.
#include "gui/InstanceServer.h"
#include "platform/system/SingleInstance.h"
#include "support/RunProgram.h"
#include "support/TempDir.h"

#include <QCoreApplication>
#include <QTest>
#include <gtest/gtest.h>

namespace {

std::map<std::string, std::string> ambiente(const fvtest::TempDir& tmp) {
  return {{"FORCAVENDAS_DRIVE_C", (tmp / "drive_c").string()},
          {"FORCAVENDAS_PROGRAM_DIR", (tmp / "prog").string()},
          {"XDG_RUNTIME_DIR", (tmp / "run").string()},
          {"QT_QPA_PLATFORM", "offscreen"},
          {"FORCAVENDAS_NO_DIALOGS", "1"}};
}

void preparar(const fvtest::TempDir& tmp) {
  for (const char* d : {"drive_c", "prog", "run"})
    std::filesystem::create_directories(tmp / d);
  std::filesystem::permissions(tmp / "run", std::filesystem::perms::owner_all);
}

} // namespace

TEST(DesktopProgram, ASecondStartIsRefusedAndShowsTheFirst) {
  fvtest::TempDir tmp;
  preparar(tmp);
  auto env = ambiente(tmp);
  // This process plays the running instance, with the same runtime folder.
  qputenv("XDG_RUNTIME_DIR", env["XDG_RUNTIME_DIR"].c_str());
  fv::sys::SingleInstance first;
  ASSERT_TRUE(first.acquire());
  fv::gui::InstanceServer server;
  ASSERT_TRUE(server.listen());
  bool shown = false;
  QObject::connect(&server, &fv::gui::InstanceServer::showRequested, [&] { shown = true; });

  auto second = fvtest::runProgram({}, env);
  EXPECT_EQ(second.status, 3);
  EXPECT_EQ(second.err, "Atenção: Este programa já está aberto.\nNão posso permitir mais de uma "
                        "instância aberta.\n");
  EXPECT_TRUE(QTest::qWaitFor([&] { return shown; }, 3000)) << "the first was not asked to show";
  qunsetenv("XDG_RUNTIME_DIR");
}

TEST(DesktopProgram, WithoutAHostFileTheProgramSaysSoAndEnds) {
  fvtest::TempDir tmp;
  preparar(tmp);
  auto r = fvtest::runProgram({}, ambiente(tmp));
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "Atenção!: Está faltando o arquivo de configuração do sistema procure o "
                   "responsável pelo sistema.\nProcurado em:\n" +
                       (tmp / "prog" / "sys.txt").string() + "\n" +
                       (tmp / "drive_c" / "bkp" / "sys.txt").string() + "\n");
}
