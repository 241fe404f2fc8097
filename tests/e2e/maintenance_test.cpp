// `forcavendas maintenance --prune-backups DAYS`, the real executable: old backup copies
// go, recent ones and the quarantine stay, and it runs while another instance holds the lock.
#include "platform/system/SingleInstance.h"
#include "support/ProgramEnv.h"
#include "support/RunProgram.h"
#include "support/TempDir.h"

#include <chrono>
#include <cstdlib>
#include <gtest/gtest.h>

namespace fs = std::filesystem;
using fvtest::writeFile;

namespace {

TEST(Maintenance, PruneBackupsRemovesOnlyOldCopiesBesideARunningInstance) {
  fvtest::TempDir tmp;
  fvtest::prepareProgramFolders(tmp);
  const fs::path bkp = tmp / "drive_c" / "BKP" / "ArqForcaVendas";
  const auto now = fs::file_time_type::clock::now();
  const auto daysAgo = [&](int d) { return now - std::chrono::hours(24) * d; };
  struct Copy {
    fs::path path;
    int age;
    bool stays;
  };
  const std::vector<Copy> copies = {
      {bkp / "pedidos_01.txt", 31, false},
      {bkp / "pedidos_01 (2).txt", 400, false},
      {bkp / "pedidos_02.txt", 29, true},
      {bkp / "Erros" / "pedidos_03.txt", 400, true}, // quarantine: never touched
      {bkp / "Erros" / "sub" / "pedidos_04.txt", 400, true},
  };
  for (const Copy& c : copies) {
    writeFile(c.path, "18|x|\r\n|FIM|\r\n");
    fs::last_write_time(c.path, daysAgo(c.age));
  }
  fs::last_write_time(bkp / "Erros", daysAgo(400));

  // The daemon (or the window) is running.
  setenv("XDG_RUNTIME_DIR", (tmp / "run").c_str(), 1);
  fv::sys::SingleInstance running;
  ASSERT_TRUE(running.acquire());
  auto r = fvtest::runProgram({"maintenance", "--prune-backups", "30"}, fvtest::programEnv(tmp));
  unsetenv("XDG_RUNTIME_DIR");

  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.settings, "forcavendas: Configurações: pasta " + (tmp / "prog").string() +
                            " (FORCAVENDAS_PROGRAM_DIR), sem forcavendas.ini\n");
  EXPECT_NE(r.out.find(": 2 apagadas, 28 bytes liberados"), std::string::npos) << r.out;
  for (const Copy& c : copies)
    EXPECT_EQ(fs::exists(c.path), c.stays) << c.path;
  EXPECT_TRUE(fs::is_directory(bkp / "Erros"));

  // Nothing more to do; a drive C without the backup folder is no error either.
  r = fvtest::runProgram({"maintenance", "--prune-backups", "30"}, fvtest::programEnv(tmp));
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find(": 0 apagadas"), std::string::npos) << r.out;
  fs::remove_all(tmp / "drive_c" / "BKP");
  r = fvtest::runProgram({"maintenance", "--prune-backups", "1"}, fvtest::programEnv(tmp));
  EXPECT_EQ(r.status, 0) << r.err;
}

} // namespace
