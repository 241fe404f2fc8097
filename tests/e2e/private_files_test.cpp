// `forcavendas import` under the usual umask 022: the backup of an imported order file,
// a quarantined file and its error note carry customers' data and are the user's only;
// the exchange file keeps the umask (the synchroniser may run as another user).
#include "support/ProgramEnv.h"
#include "support/RunProgram.h"
#include "support/SampleOrders.h"
#include "support/TempDir.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

fs::perms mode(const fs::path& p) {
  return fs::status(p).permissions() & fs::perms::mask;
}

TEST(PrivateFiles, BackupsQuarantineAndNotesAreTheUsersOnly) {
  const mode_t old = ::umask(022);
  fvtest::TempDir tmp;
  fvtest::TestDatabase db;
  fvtest::prepareProgramFolders(tmp, db.name());
  db.run(fvtest::kSampleOrderSeed);
  const fs::path buscados = tmp / "drive_c" / "Zelmor" / "Sincronizador" / "Arquivos" / "Buscados";
  fvtest::writeFile(buscados / "bom.txt", fvtest::sampleOrderFile(70001, 1));
  fvtest::writeFile(buscados / "ruim.txt", "16|70002|x|\r\n|FIM|\r\n");

  auto r = fvtest::runProgram({"import", "--no-print"}, fvtest::programEnv(tmp));
  auto e = fvtest::runProgram({"export", "--only", "01"}, fvtest::programEnv(tmp));
  ::umask(old);
  EXPECT_EQ(e.status, 0) << e.err;
  ASSERT_EQ(db.scalar("select count(*) from pedido"), "1") << r.err;

  const fs::path backup = tmp / "drive_c" / "bkp" / "ArqForcaVendas";
  const fs::path erros = backup / "Erros";
  const auto ownerFile = fs::perms::owner_read | fs::perms::owner_write;
  for (const fs::path& f :
       {backup / "bom.txt", backup / "ruim.txt", erros / "ruim.txt", erros / "ruim.txt.erro"}) {
    ASSERT_TRUE(fs::exists(f)) << f << "\n" << r.err;
    EXPECT_EQ(mode(f), ownerFile) << f;
  }
  for (const fs::path& d : {tmp / "drive_c" / "bkp", backup, erros})
    EXPECT_EQ(mode(d), fs::perms::owner_all) << d;
  const auto anyoneReads = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                           fs::perms::others_read;
  EXPECT_EQ(
      mode(tmp / "drive_c" / "Zelmor" / "Sincronizador" / "Arquivos" / "Enviar" / "ForcaVenda.TXT"),
      anyoneReads);
}

} // namespace
