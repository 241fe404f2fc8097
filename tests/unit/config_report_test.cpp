// `forcavendas config` on each layout an installed machine meets: the user's folder only,
// the machine's only, both. It names the folder in use and why, what each folder held, and
// every setting with its source, never a secret.
#include "cli/ConfigReport.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <map>
#include <sstream>

namespace fs = std::filesystem;
using fvtest::writeFile;

namespace {

struct Layout {
  const char* name;
  std::map<std::string, std::string> files;       // under the temporary folder
  std::map<std::string, std::string> environment; // besides HOME and XDG_CONFIG_HOME
  std::vector<std::string> lines;                 // each must be a line of the report
};

TEST(ConfigReport, EachLayoutNamesTheFolderTheReasonAndEverySource) {
  const std::string password = "[database]\r\nuser=vendas\r\npassword=s3cret\r\n";
  const std::vector<Layout> layouts = {
      {"the user's folder only",
       {{"xdg/forcavendas/sys.txt", "erp-server\r\n"},
        {"xdg/forcavendas/forcavendas.ini", password}},
       {},
       {"Pasta de configurações: {T}/xdg/forcavendas",
        "  escolhida por: a primeira que tem sys.txt",
        "  {T}/xdg/forcavendas: tem sys.txt (em uso)", "  {T}/etc: não existe",
        "  servidor (sys.txt): {T}/xdg/forcavendas/sys.txt: 'erp-server'",
        "  banco de dados (banco.txt): nenhum: 'beleza'"}},
      {"the machine's folder only",
       {{"etc/sys.txt", "erp-server\r\n"},
        {"etc/banco.txt", "erp\r\n"},
        {"etc/forcavendas.ini", password}},
       {},
       {"Pasta de configurações: {T}/etc", "  {T}/xdg/forcavendas: não existe",
        "  {T}/etc: tem sys.txt (em uso)",
        "  banco de dados (banco.txt): {T}/etc/banco.txt: 'erp'"}},
      // The user's own password is in a folder without a host file: the machine's folder
      // wins, and the report says why the user's was passed over.
      {"both, the host file only in the machine's",
       {{"xdg/forcavendas/forcavendas.ini", password},
        {"etc/sys.txt", "erp-server\r\n"},
        {"etc/forcavendas.ini", "[database]\r\nport=3307\r\n"}},
       {{"FORCAVENDAS_DB_PASSWORD", "from-env"}},
       {"Pasta de configurações: {T}/etc", "  {T}/xdg/forcavendas: existe, sem sys.txt",
        "  {T}/etc: tem sys.txt (em uso)"}},
  };
  for (const Layout& l : layouts) {
    SCOPED_TRACE(l.name);
    fvtest::TempDir tmp;
    for (const auto& [file, bytes] : l.files)
      writeFile(tmp / file, bytes);
    fs::permissions(tmp.path(), fs::perms::owner_all);
    std::map<std::string, std::string> env = l.environment;
    env["HOME"] = tmp.path().string();
    env["XDG_CONFIG_HOME"] = (tmp / "xdg").string();
    env["FORCAVENDAS_DRIVE_C"] = (tmp / "c").string();
    fv::ProgramFolderInputs in;
    in.xdgConfigHome = env["XDG_CONFIG_HOME"];
    in.home = env["HOME"];
    in.executableDir = tmp / "bin";
    in.systemConfigDir = tmp / "etc";
    const fv::Environment lookup = [&](const char* name) -> std::optional<std::string> {
      auto it = env.find(name);
      if (it == env.end()) return std::nullopt;
      return it->second;
    };

    std::ostringstream out, err;
    EXPECT_EQ(fv::cli::printConfig(lookup, in, out, err), 0) << err.str();
    const std::string report = "\n" + out.str();
    for (std::string line : l.lines) {
      for (size_t at; (at = line.find("{T}")) != std::string::npos;)
        line.replace(at, 3, tmp.path().string());
      EXPECT_NE(report.find("\n" + line + "\n"), std::string::npos) << line << "\n" << report;
    }
    EXPECT_EQ(report.find("s3cret"), std::string::npos) << "a secret was shown";
    EXPECT_EQ(report.find("from-env"), std::string::npos) << "a secret was shown";
    // Every setting says where its value came from.
    auto source = [&](const std::string& key) {
      const size_t at = report.find("\n  " + key + " ");
      if (at == std::string::npos) return std::string("(missing)");
      const size_t open = report.find('[', at + 3 + key.size()), close = report.find(']', open);
      return report.substr(open + 1, close - open - 1);
    };
    EXPECT_EQ(source("[paths] drive_c"), "ambiente FORCAVENDAS_DRIVE_C");
    EXPECT_EQ(source("[import] incomplete_minutes"), "padrão");
    if (l.environment.count("FORCAVENDAS_DB_PASSWORD")) {
      EXPECT_EQ(source("[database] password"), "ambiente FORCAVENDAS_DB_PASSWORD");
      EXPECT_EQ(source("[database] port"), "arquivo");
      EXPECT_EQ(source("[database] user"), "padrão") << "the passed-over folder's file was read";
    } else {
      EXPECT_EQ(source("[database] password"), "arquivo");
      EXPECT_NE(report.find("\n  [database] user "), std::string::npos);
      EXPECT_NE(report.find(" vendas  [arquivo]"), std::string::npos) << report;
    }
  }
}

} // namespace
