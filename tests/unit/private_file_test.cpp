// Files with personal data are the owner's only under the usual umask 022, also when they
// replace a file others could read; folders made for them are the owner's only, folders
// that were there keep their mode.
#include "platform/files/PrivateFile.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace fs = std::filesystem;
namespace files = fv::files;

namespace {

fs::perms mode(const fs::path& p) {
  return fs::status(p).permissions() & fs::perms::mask;
}

class UsualUmask : public ::testing::Test {
protected:
  void SetUp() override { old_ = ::umask(022); }
  void TearDown() override { ::umask(old_); }
  fvtest::TempDir tmp;

private:
  mode_t old_ = 0;
};

constexpr fs::perms kOwnerFile = fs::perms::owner_read | fs::perms::owner_write;

TEST_F(UsualUmask, CopiesAndNotesAreTheOwnersOnly) {
  fvtest::writeFile(tmp / "pedido.txt", "16|1|MARIA|123.456.789-09|\r\n|FIM|\r\n");
  fs::permissions(tmp / "pedido.txt", fs::perms::all); // even from a file anybody may read

  files::copyPrivateFile(tmp / "pedido.txt", tmp / "copia.txt");
  EXPECT_EQ(mode(tmp / "copia.txt"), kOwnerFile);
  EXPECT_EQ(fvtest::readFile(tmp / "copia.txt"), fvtest::readFile(tmp / "pedido.txt"));

  fvtest::writeFile(tmp / "nota.erro", "old text that is longer than the new one\r\n");
  fs::permissions(tmp / "nota.erro",
                  fs::perms::owner_all | fs::perms::group_read | fs::perms::others_read);
  files::writePrivateFile(tmp / "nota.erro", "erro\r\n");
  EXPECT_EQ(mode(tmp / "nota.erro"), kOwnerFile);
  EXPECT_EQ(fvtest::readFile(tmp / "nota.erro"), "erro\r\n");

  // A large copy comes whole (more than one buffer).
  std::string big(300000, 'x');
  big[299999] = 'y';
  fvtest::writeFile(tmp / "grande.txt", big);
  files::copyPrivateFile(tmp / "grande.txt", tmp / "grande.bkp");
  EXPECT_EQ(fvtest::readFile(tmp / "grande.bkp"), big);
}

TEST_F(UsualUmask, FoldersMadeForThemAreTheOwnersOnly) {
  fs::create_directory(tmp / "bkp");
  const fs::perms before = mode(tmp / "bkp");
  files::forcePrivateDirectories(tmp / "bkp" / "ArqForcaVendas" / "quarentena");
  EXPECT_EQ(mode(tmp / "bkp" / "ArqForcaVendas"), fs::perms::owner_all);
  EXPECT_EQ(mode(tmp / "bkp" / "ArqForcaVendas" / "quarentena"), fs::perms::owner_all);
  EXPECT_EQ(mode(tmp / "bkp"), before);
  files::forcePrivateDirectories(tmp / "bkp" / "ArqForcaVendas"); // already there

  fvtest::writeFile(tmp / "arquivo", "x");
  EXPECT_THROW(files::forcePrivateDirectories(tmp / "arquivo" / "pasta"), fs::filesystem_error);
  EXPECT_THROW(files::copyPrivateFile(tmp / "nenhum", tmp / "copia"), fs::filesystem_error);
}

} // namespace
