// `forcavendas print` and `forcavendas report differences` end to end: the real
// executable on the small ERP of the page-document tests, writing files of each kind and
// raw jobs to a queue of the private CUPS server.
#include "db/print_fixture.h"
#include "support/ProgramEnv.h"
#include "support/RunProgram.h"
#include "support/SampleOrders.h"
#include "support/TempDir.h"

#include <chrono>
#include <cstdlib>
#include <thread>
#include <unistd.h>

using fvtest::readFile;
namespace fs = std::filesystem;

namespace {

bool contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

class PrintCommand : public fvtest::PrintFixture {
protected:
  PrintCommand() {
    fvtest::prepareProgramFolders(tmp, db.name());
    db.run("INSERT INTO paramgerais (TipoImpForcaVenda) VALUES (0)");
    addItems(3);
  }
  fvtest::ProgramResult forcavendas(const std::vector<std::string>& args,
                                    std::map<std::string, std::string> extra = {}) {
    auto env = fvtest::programEnv(tmp);
    env.insert(extra.begin(), extra.end());
    return fvtest::runProgram(args, env);
  }
  fvtest::TempDir tmp;
};

TEST_F(PrintCommand, WritesEachLayoutAsPlacementListPrinterBytesAndPdf) {
  struct Case {
    const char* type;
    std::string line;  // a line of the placement list (UTF-8)
    std::string bytes; // a run of the text-mode bytes
    const char* text;  // a text of the PDF (accents stripped as the layouts ask)
  };
  const Case cases[] = {
      {"1",
       "1\t6\t1\tL\t20\tNúmero: 0000001234   Dt.Pedido: 05/03/2026    Impresso por: FORÇA DE "
       "VENDAS -    Prev. Entrega: 10/03/2026",
       "\x1b@\x1b"
       "2\x1b"
       "C\x42",
       "Pagina: 1 de 1"},
      {"2",
       "1\t7\t1\tL\t20\tNúmero: 0000001234   Dt.Pedido: 05/03/2026    Impresso por: FORÇA DE "
       "VENDAS -    Prev. Entrega: 10/03/2026",
       "\x1b@\x1b"
       "2\x1b"
       "C\x1b",
       "Numero: 0000001234"},
      {"3", "1\t1\t48\tC\t12b\tORÇAMENTO",
       "\x1b@\x1b"
       "2\x1b"
       "C\x21",
       "ORCAMENTO"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    const fs::path txt = tmp / (std::string("p") + c.type + ".txt");
    const fs::path prn = tmp / (std::string("p") + c.type + ".prn");
    const fs::path pdf = tmp / (std::string("p") + c.type + ".pdf");
    for (const fs::path& out : {txt, prn, pdf}) {
      auto r = forcavendas({"print", "1234", "--type", c.type, "--output", out.string()});
      ASSERT_EQ(r.status, 0) << r.err;
    }
    const std::string list = fv::toUtf8(readFile(txt));
    EXPECT_TRUE(contains(list, c.line + "\r\n")) << list;
    EXPECT_TRUE(contains(list, "PRODUTO 03"));
    const std::string bytes = readFile(prn);
    EXPECT_EQ(bytes.rfind(c.bytes, 0), 0u) << fv::toUtf8(bytes.substr(0, 8));
    EXPECT_EQ(bytes.back(), '\f');
    EXPECT_TRUE(
        contains(fvtest::shellOutput("pdftotext -layout '" + pdf.string() + "' -"), c.text));
  }
}

TEST_F(PrintCommand, TheErpsPrintTypeChoosesWithoutType) {
  db.run("UPDATE paramgerais SET TipoImpForcaVenda=3");
  const fs::path txt = tmp / "o.txt";
  auto r = forcavendas({"print", "1234", "--output", txt.string()});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(contains(readFile(txt), fv::cp1252("\tORÇAMENTO\r\n")));

  // Type 4: the slip's lines, tags and all.
  db.run("UPDATE paramgerais SET TipoImpForcaVenda=4");
  r = forcavendas({"print", "1234", "--output", txt.string()});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(contains(readFile(txt), "PEDIDO......: 1234\r\n")) << readFile(txt);

  db.run("UPDATE paramgerais SET TipoImpForcaVenda=0");
  r = forcavendas({"print", "1234", "--output", txt.string()});
  EXPECT_EQ(r.status, 1);
  EXPECT_TRUE(contains(r.err, "--type")) << r.err;

  // A failure names what failed, in the command line's language.
  const fs::path semPasta = tmp / "sem-pasta" / "p.txt";
  r = forcavendas({"print", "1234", "--type", "2", "--output", semPasta.string()});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "forcavendas: a impressão falhou: Não foi possível gravar " + semPasta.string() +
                       ": a pasta " + semPasta.parent_path().string() +
                       " não existe (No such file or directory)\n");
}

TEST_F(PrintCommand, DifferencesReport) {
  db.run(R"(
    CREATE TABLE pedidotab LIKE pedido;
    UPDATE pedido SET IdItemOrdivo='501', vlliquido=90, tipopedido='E';
    INSERT INTO pedidotab (numped, IdItemOrdivo, codcli, vlliquido, dtpedido, tipopedido)
      VALUES (1234, '501', 7, 100, '2026-03-05', 'E'), (1235, '502', 7, 40, '2026-03-06', 'B');
  )");
  const fs::path txt = tmp / "d.txt";
  auto r = forcavendas({"report", "differences", "--from", "01/03/2026", "--to", "31/03/2026",
                        "--output", txt.string()});
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string list = fv::toUtf8(readFile(txt));
  for (const char* line :
       {"1\t1\t48\tC\t12\tRELAÇÃO DE DIFERENÇAS ENTRE PEDIDOS\r\n",
        "1\t2\t48\tC\t17\tPERÍODO: 01/03/2026 A 31/03/2026\r\n",
        "1\t3\t48\tC\t17\tTIPO DE PEDIDO: TODOS OS TIPOS\r\n",
        // numped descending: the deleted bonus order first
        "1\t6\t1\tL\t17\tDELETADO\r\n", "1\t6\t60\tL\t17\tBONIFICAÇÃO\r\n",
        "1\t6\t80\tN\t17\t     0,00\r\n", "1\t6\t90\tN\t17\t    40,00\r\n",
        "1\t7\t1\tL\t17\t1234\r\n", "1\t7\t70\tN\t17\t   100,00\r\n",
        "1\t7\t80\tN\t17\t    90,00\r\n", "1\t7\t90\tN\t17\t    10,00\r\n",
        "1\t8\t1\tL\tdefault\t-----", "1\t9\t20\tL\t17b\tREGISTROS.: 02\r\n",
        "1\t9\t40\tL\t17b\tDELETADOS.: 01   40,00\r\n", "1\t9\t80\tL\t17b\tDIFERENÇA.: 50,00\r\n"})
    EXPECT_TRUE(contains(list, line)) << line << "\n" << list;

  r = forcavendas({"report", "differences", "--from", "01/03/2026", "--to", "31/03/2026",
                   "--only-orders", "--output", txt.string()});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(contains(fv::toUtf8(readFile(txt)), "TIPO DE PEDIDO: SOMENTE PEDIDOS"));
}

TEST_F(PrintCommand, UsageErrors) {
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"print", "1234", "--output", "x.doc"},
        {"report", "differences", "--from", "30/02/2026", "--to", "01/03/2026"},
        {"report", "differences", "--from", "01/03/2026"},
        {"report", "sales", "--from", "01/03/2026", "--to", "01/03/2026"}}) {
    auto r = forcavendas(args);
    EXPECT_EQ(r.status, 2) << args[0] << " " << args[1] << ": " << r.err;
  }
}

// A queue of its own on the private CUPS server (scripts/test-cups), so that tests side
// by side never share an output file.
class PrivateQueue {
public:
  explicit PrivateQueue(const fvtest::TempDir& tmp) {
    const char* server = std::getenv("CUPS_SERVER");
    if (!server || !*server) return;
    server_ = server;
    fs::create_directories(tmp / "cups");
    fs::permissions(tmp / "cups", fs::perms::all); // cupsd may write as another user
    output_ = tmp / "cups" / "out.prn";
    name_ = "fv-docs-" + std::to_string(getpid());
    const std::string ppd = std::string(FV_FIXTURES_DIR) + "/pos/raw-receipt.ppd";
    ok_ = std::system(("lpadmin -h " + server_ + " -p " + name_ + " -E -v file://" +
                       output_.string() + " -i " + ppd + " 2>/dev/null")
                          .c_str()) == 0;
  }
  ~PrivateQueue() {
    if (ok_) std::system(("lpadmin -h " + server_ + " -x " + name_ + " 2>/dev/null").c_str());
  }
  bool ok() const { return ok_; }
  const std::string& name() const { return name_; }
  // The bytes the queue wrote, once a job has finished writing them.
  std::string waitForOutput() const {
    for (int i = 0; i < 100; ++i) {
      const std::string done =
          fvtest::shellOutput("lpstat -h " + server_ + " -o " + name_ + " 2>/dev/null");
      if (fs::exists(output_) && fs::file_size(output_) > 0 && done.empty())
        return readFile(output_);
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return {};
  }

private:
  std::string server_, name_;
  fs::path output_;
  bool ok_ = false;
};

TEST_F(PrintCommand, TextModeGoesAsARawJobToThePagePrinter) {
  PrivateQueue queue(tmp);
  if (!queue.ok()) GTEST_SKIP() << "no private CUPS server (scripts/test-cups start)";
  // The continuous order, printed where the window would, the same bytes as its .prn.
  const fs::path prn = tmp / "c.prn";
  auto r = forcavendas({"print", "1234", "--type", "2", "--output", prn.string()});
  ASSERT_EQ(r.status, 0) << r.err;
  r = forcavendas({"print", "1234", "--type", "2"}, {{"FORCAVENDAS_PAGE_PRINTER", queue.name()}});
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string job = queue.waitForOutput();
  const std::string expected = readFile(prn);
  // Equal but for the printing time, which may have moved on by a second.
  ASSERT_EQ(job.size(), expected.size());
  size_t differing = 0;
  for (size_t i = 0; i < job.size(); ++i)
    differing += job[i] != expected[i];
  EXPECT_LE(differing, 2u);
}

} // namespace

TEST_F(PrintCommand, ImportPrintsItsNewOrdersWhenImprimeIsOn) {
  PrivateQueue queue(tmp);
  if (!queue.ok()) GTEST_SKIP() << "no private CUPS server (scripts/test-cups start)";
  db.run(R"(
    UPDATE paramgerais SET TipoImpForcaVenda=2;
    INSERT INTO cadfunc (codfunc, nome, tipovendedor) VALUES (5, 'ANA', 'I');
  )");
  fvtest::writeFile(tmp / "drive_c" / "Quelbra" / "ForcaVenda.ini",
                    "[CONFIGURACAO]\r\nImprime=1\r\nTpImpressora=0\r\n");
  const fs::path folder = tmp / "drive_c" / "Zelmor" / "Sincronizador" / "Arquivos" / "Buscados";
  // An order of customer 7: 2 of product 1 at 1.50.
  auto pedido = [](const std::string& id, const std::string& numero, const std::string& quando) {
    return fvtest::sampleHeader(id, {{"customerCode", "7"},
                                     {"tabletOrderNumber", numero},
                                     {"dateTime", quando},
                                     {"total", "3.00"},
                                     {"netTotal", "3.00"}}) +
           "\r\n" +
           fvtest::sampleItem(id, {{"product", "1"},
                                   {"lineValue", "3.00"},
                                   {"baseValue", "1.50"},
                                   {"unitPrice", "1.50"}}) +
           "\r\n|FIM|\r\n";
  };
  fvtest::writeFile(folder / "a.txt", pedido("9001", "1001", "2024-05-17 14:32:10"));
  auto r = forcavendas({"import", "--no-print"}, {{"FORCAVENDAS_PAGE_PRINTER", queue.name()}});
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string numped = db.scalar("SELECT numped FROM pedido WHERE IdItemOrdivo='9001'");
  ASSERT_FALSE(numped.empty());
  fvtest::writeFile(folder / "b.txt", pedido("9002", "1002", "2024-05-17 14:40:00"));
  r = forcavendas({"import"}, {{"FORCAVENDAS_PAGE_PRINTER", queue.name()}});
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string second = db.scalar("SELECT numped FROM pedido WHERE IdItemOrdivo='9002'");
  // Only the second run printed: its order, as a continuous delivery order in text mode
  // (letters without their accents).
  const std::string job = queue.waitForOutput();
  EXPECT_EQ(job.rfind("\x1b@", 0), 0u);
  EXPECT_NE(job.find("Numero: " + std::string(10 - second.size(), '0') + second),
            std::string::npos);
  EXPECT_EQ(job.find("Numero: " + std::string(10 - numped.size(), '0') + numped),
            std::string::npos);
}
