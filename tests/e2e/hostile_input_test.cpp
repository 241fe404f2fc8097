// An order file with a 100 KB field that starts with terminal escape sequences: the error
// `forcavendas import` prints, and the note beside the quarantined file, quote it short and
// with its control bytes escaped.
#include "support/ProgramEnv.h"
#include "support/RunProgram.h"
#include "support/SampleOrders.h"
#include "support/TempDir.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

TEST(HostileInput, AHugeFieldWithEscapeSequencesIsQuotedShortAndEscaped) {
  fvtest::TempDir tmp;
  fvtest::TestDatabase db;
  fvtest::prepareProgramFolders(tmp, db.name());
  db.run(fvtest::kSampleOrderSeed);
  std::string file = fvtest::sampleOrderFile(71001, 1);
  // The item's price: a clear-screen, a window-title change, then 100 KB of digits.
  const std::string hostile = "\x1b[2J\x1b]0;pwned\x07" + std::string(100 * 1024, '9') + "x";
  const size_t price = file.find("|10.50|");
  ASSERT_NE(price, std::string::npos);
  file.replace(price + 1, 5, hostile);
  fvtest::writeFile(
      tmp / "drive_c" / "Zelmor" / "Sincronizador" / "Arquivos" / "Buscados" / "hostil.txt", file);

  auto r = fvtest::runProgram({"import", "--no-print"}, fvtest::programEnv(tmp));
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err.find('\x1b'), std::string::npos);
  EXPECT_EQ(r.err.find('\x07'), std::string::npos);
  EXPECT_NE(r.err.find("'\\x1b[2J\\x1b]0;pwned\\x07999"), std::string::npos)
      << r.err.substr(0, 2000);
  EXPECT_NE(r.err.find("9…' não é um"), std::string::npos) << r.err.substr(0, 2000);
  EXPECT_LT(r.err.size(), 1500u) << r.err.substr(0, 2000);

  const fs::path note = tmp / "drive_c" / "bkp" / "ArqForcaVendas" / "Erros" / "hostil.txt.erro";
  ASSERT_TRUE(fs::exists(note)) << r.err.substr(0, 2000);
  const std::string text = fvtest::readFile(note);
  EXPECT_EQ(text.find('\x1b'), std::string::npos);
  EXPECT_LT(text.size(), 1500u);
  EXPECT_EQ(db.scalar("select count(*) from pedido"), "0");
}

} // namespace
