// What the print and report commands leave behind when something goes wrong, and what
// long documents look like on paper: the real executable on the small ERP of the
// page-document tests.
#include "db/print_fixture.h"
#include "support/ProgramEnv.h"
#include "support/RunProgram.h"
#include "support/TempDir.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <regex>
#include <sys/socket.h>
#include <unistd.h>

using fvtest::readFile;
namespace fs = std::filesystem;

namespace {

class PrintFiles : public fvtest::PrintFixture {
protected:
  PrintFiles() {
    fvtest::prepareProgramFolders(tmp, db.name());
    db.run("INSERT INTO paramgerais (TipoImpForcaVenda) VALUES (0)");
  }
  fvtest::ProgramResult forcavendas(const std::vector<std::string>& args,
                                    std::map<std::string, std::string> extra = {},
                                    const fs::path& workDir = {}, long fileSizeLimit = -1) {
    auto env = fvtest::programEnv(tmp);
    for (const auto& [k, v] : extra)
      env[k] = v;
    return fvtest::runProgram(args, env, workDir, fileSizeLimit);
  }
  void posPort(const std::string& port) {
    fvtest::writeFile(tmp / "drive_c" / "Windows" / "Impressora.ini",
                      "[PosPrinter]\r\nModelo=1\r\nPorta=" + port + "\r\n");
  }
  fvtest::TempDir tmp;
};

// A loopback port where nothing listens.
int deadPort() {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
  socklen_t length = sizeof a;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &length);
  ::close(fd);
  return ntohs(a.sin_port);
}

// A disk that takes 400 more bytes: each output is larger, so its writing fails. The
// file it would replace keeps its bytes and nothing is left beside it.
TEST_F(PrintFiles, AFullDiskLeavesThePreviousFileAsItWas) {
  addItems(3);
  db.run(R"(
    CREATE TABLE pedidotab LIKE pedido;
    INSERT INTO pedidotab (numped, IdItemOrdivo, dtpedido, codcli, tipopedido, vlliquido)
      VALUES (10, '71', '2026-03-05', 7, 'E', 50);
  )");
  const std::vector<std::string> report = {"report", "differences", "--from",  "01/03/2026",
                                           "--to",   "31/03/2026",  "--output"};
  const struct {
    const char* file;
    std::vector<std::string> args; // the file's path follows
  } cases[] = {
      {"pedido.txt", {"print", "1234", "--type", "2", "--output"}},
      {"pedido.prn", {"print", "1234", "--type", "1", "--output"}},
      {"pedido.pdf", {"print", "1234", "--type", "3", "--output"}},
      {"comanda.txt", {"print", "1234", "--type", "4", "--output"}},
      {"comanda.prn", {"print", "1234", "--type", "4", "--output"}},
      {"diferencas.txt", report},
      {"diferencas.pdf", report},
      {"porta.prn", {"print", "1234", "--type", "4"}}, // the POS printer's port is the file
  };
  const std::string before(5000, 'x');
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    const fs::path folder = tmp / (std::string("saida-") + c.file);
    const fs::path file = folder / c.file;
    fvtest::writeFile(file, before);
    std::vector<std::string> args = c.args;
    if (args.back() == "--output")
      args.push_back(file.string());
    else
      posPort(file.string());
    // The port's file gets the slip after its present bytes.
    const long limit = args.back() == file.string() ? 400 : 5000 + 400;
    const auto r = forcavendas(args, {}, {}, limit);
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_NE(r.err.find("(File too large)"), std::string::npos) << r.err;
    EXPECT_EQ(readFile(file), before);
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), {}), 1);
  }
}

// Printers that are not there: an error that says so, never a file in the current folder.
TEST_F(PrintFiles, MissingPrintersAreErrorsInPortuguese) {
  addItems(1);
  const std::string cups = "127.0.0.1:" + std::to_string(deadPort());
  const std::string cupsDown = "O servidor de impressão não responde (" + cups + ")";
  const struct {
    const char* name;
    const char* type;
    std::string port; // the POS printer's port, for the slip
    std::string message;
  } cases[] = {
      {"parallel port this machine lacks", "4", "LPT9",
       "Não foi possível abrir a porta LPT9 (/dev/lp8): o arquivo ou dispositivo não existe (No "
       "such file or directory)"},
      {"slip to a queue of a stopped CUPS", "4", "RAW:fv-raw", cupsDown},
      {"document to a page printer of a stopped CUPS", "1", "", cupsDown},
  };
  ASSERT_FALSE(fs::exists("/dev/lp8")) << "this machine has a ninth parallel port";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    posPort(c.port);
    const fs::path work = tmp / c.name;
    fs::create_directories(work);
    const auto r =
        forcavendas({"print", "1234", "--type", c.type},
                    {{"CUPS_SERVER", cups}, {"FORCAVENDAS_PAGE_PRINTER", "fv-raw"}}, work);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "forcavendas: a impressão falhou: " + c.message + "\n");
    EXPECT_TRUE(fs::is_empty(work));
  }
}

// The sizes of the words pdftotext -bbox finds, in points.
std::vector<double> wordHeights(const std::string& bbox) {
  std::vector<double> out;
  const std::regex word("<word xMin=\"[0-9.]+\" yMin=\"([0-9.]+)\" xMax=\"[0-9.]+\" "
                        "yMax=\"([0-9.]+)\">");
  for (auto it = std::sregex_iterator(bbox.begin(), bbox.end(), word); it != std::sregex_iterator();
       ++it)
    out.push_back(std::stod((*it)[2]) - std::stod((*it)[1]));
  return out;
}

// 300 items on one continuous page would be drawn at 1.6 points on A4: on an inkjet or
// laser printer the order goes on over pages of 76 rows, each under its header, its text
// as large as on the paged order's. On continuous paper it stays one page.
TEST_F(PrintFiles, ALongContinuousOrderOnAPagePrinterGoesOnOverReadablePages) {
  addItems(300);
  const fs::path pdf = tmp / "c.pdf";
  auto r = forcavendas({"print", "1234", "--type", "2", "--output", pdf.string()});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(std::regex_search(fvtest::shellOutput("pdfinfo '" + pdf.string() + "'"),
                                std::regex("Pages: +6\n")));
  const std::string text = fvtest::shellOutput("pdftotext -layout '" + pdf.string() + "' -");
  for (int page = 1; page <= 6; ++page)
    EXPECT_NE(text.find("Pagina: " + std::to_string(page) + " de 6"), std::string::npos) << page;
  size_t headers = 0;
  for (size_t at = text.find("Raz.Soc.:007"); at != std::string::npos;
       at = text.find("Raz.Soc.:007", at + 1))
    ++headers;
  EXPECT_EQ(headers, 6u);
  EXPECT_NE(text.find("300 |000300 |PRODUTO 300"), std::string::npos);
  const auto heights = wordHeights(fvtest::shellOutput("pdftotext -bbox '" + pdf.string() + "' -"));
  ASSERT_FALSE(heights.empty());
  EXPECT_GE(*std::min_element(heights.begin(), heights.end()), 5.5);

  const fs::path prn = tmp / "c.prn";
  r = forcavendas({"print", "1234", "--type", "2", "--output", prn.string()});
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string bytes = readFile(prn);
  EXPECT_EQ(bytes.find("Continua"), std::string::npos);
  EXPECT_EQ(bytes.find('\f'), std::string::npos);
}

} // namespace
