// `forcavendas import` end to end: the real executable, a temporary drive C and a fresh
// ERP database on the private server.
#include "platform/text/Cp1252.h"
#include "support/ProgramEnv.h"
#include "support/RunProgram.h"
#include "support/SampleOrders.h"
#include "support/TempDir.h"
#include "support/TestDatabase.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <unistd.h>

using fvtest::readFile;
using fvtest::writeFile;
namespace fs = std::filesystem;

namespace {

std::string cabecalho(const std::string& id, const std::string& codcli, const std::string& cnpj) {
  return fvtest::sampleHeader(id, {{"customerCode", codcli}, {"taxId", cnpj}});
}

std::string item(const std::string& id, const std::string& qt) {
  return fvtest::sampleItem(id, {{"quantity", qt}});
}

class ImportCommand : public ::testing::Test {
protected:
  fvtest::TempDir tmp;
  fvtest::TestDatabase db;

  ImportCommand() {
    fvtest::prepareProgramFolders(tmp, db.name());
    db.run(R"(
INSERT INTO paramgerais (BloquearForcaVendas) VALUES ('S');
INSERT INTO cadparametos (verestoque) VALUES ('N');
INSERT INTO cadfunc (codfunc, nome, tipovendedor) VALUES (5, 'ANA', 'I');
INSERT INTO cadcliente (codcli, cliente, cnpj) VALUES (10, 'MERCADO', '12.345.678/0001-90');
INSERT INTO cadprod (codprod, descricao, qtestoque, punit, pcusto, percomis) VALUES (100, 'ARROZ', 50, 10.5, 6, 5);
)");
  }
  std::map<std::string, std::string> env() const { return fvtest::programEnv(tmp); }
  fs::path pasta() const {
    return tmp / "drive_c" / "Zelmor" / "Sincronizador" / "Arquivos" / "Buscados";
  }
  fs::path backup() const { return tmp / "drive_c" / "bkp" / "ArqForcaVendas"; }
  std::string q(const std::string& sql) { return db.scalar(sql); }
};

TEST_F(ImportCommand, ImportsThePendingFilesAndAnswersItsMessages) {
  writeFile(pasta() / "a.txt", cabecalho("9001", "10", "12.345.678/0001-90") + "\r\n" +
                                   item("9001", "2") + "\r\n|FIM|\r\n");
  writeFile(pasta() / "b.txt", cabecalho("9002", "0", "11.111.111/0001-11") + "\r\n|FIM|\r\n");
  auto r = fvtest::runProgram({"import", "--no-print"}, env());
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(
      r.out.find(" - Importando Arquivo C:\\Zelmor\\Sincronizador\\Arquivos\\Buscados\\a.txt"),
      std::string::npos)
      << r.out;
  EXPECT_EQ(r.err, "Atenção: Não foi encotrado o cliente com o CNPJ/CPF:     11.111.111/0001-11\n");
  EXPECT_EQ(q("select group_concat(concat(IdItemOrdivo, bloqueado) order by numped) from pedido"),
            "9001S,9002S");
  EXPECT_EQ(q("select vltotal from pedido where IdItemOrdivo='9001'"), "21.00");
  EXPECT_EQ(q("select count(*) from log_geral"), "2");
  EXPECT_TRUE(fs::is_empty(pasta()));
  EXPECT_TRUE(fs::exists(backup() / "a.txt"));
  EXPECT_TRUE(fs::exists(backup() / "b.txt"));
}

TEST_F(ImportCommand, AuditOnlyWritesTheAuditCopies) {
  writeFile(pasta() / "a.txt", cabecalho("9001", "10", "12.345.678/0001-90") + "\r\n" +
                                   item("9001", "2") + "\r\n|FIM|\r\n");
  auto r = fvtest::runProgram({"import", "--audit-only"}, env());
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(q("select count(*) from pedido"), "0");
  EXPECT_EQ(q("select count(*) from pedidoitenstab"), "1");
  EXPECT_EQ(q("select qtestoque from cadprod"), "50.000");
}

TEST_F(ImportCommand, FailureExitsOneNamingFileLineAndRecord) {
  const std::string bytes = cabecalho("9001", "10", "12.345.678/0001-90") + "\r\n" +
                            item("9001", "dois") + "\r\n|FIM|\r\n";
  writeFile(pasta() / "ruim.txt", bytes);
  auto r = fvtest::runProgram({"import"}, env());
  EXPECT_EQ(r.status, 1);
  const fs::path quarentena = backup() / "Erros" / "ruim.txt";
  const std::string erro =
      "C:\\Zelmor\\Sincronizador\\Arquivos\\Buscados\\ruim.txt, linha 2, registro 17 "
      "(\"17|9001|100||0||21.00|10.50|10.50|dois|\"): 'dois' não é um valor de ponto flutuante "
      "válido. O pedido \"9001\" foi desfeito. ";
  EXPECT_EQ(r.err, "forcavendas: a importação falhou: " + erro + "O arquivo está na quarentena: " +
                       quarentena.string() + ". Há uma cópia de segurança em " +
                       (backup() / "ruim.txt").string() + ".\n");
  EXPECT_EQ(readFile(backup() / "ruim.txt"), bytes);
  EXPECT_EQ(readFile(quarentena), bytes);
  EXPECT_EQ(readFile(backup() / "Erros" / "ruim.txt.erro"), fv::cp1252(erro) + "\r\n");
  EXPECT_FALSE(fs::exists(pasta() / "ruim.txt"));
  EXPECT_EQ(q("select count(*) from pedido"), "0"); // the order is whole or absent

  // Sent back, it fails the same way: nothing of it lands, and it is in quarantine again.
  r = fvtest::runProgram({"import", "--resend"}, env());
  EXPECT_EQ(r.status, 1);
  EXPECT_TRUE(fs::exists(quarentena));
  EXPECT_EQ(q("select count(*) from pedido"), "0");
}

// A file the program may not read stays where it is, and the error says so.
TEST_F(ImportCommand, UnreadableFileStaysInTheImportFolder) {
  writeFile(pasta() / "lido.txt", cabecalho("9001", "10", "12.345.678/0001-90") + "\r\n|FIM|\r\n");
  fs::permissions(pasta() / "lido.txt", fs::perms::none);
  fvtest::ProgramResult r;
  if (geteuid() != 0) {
    r = fvtest::runProgram({"import"}, env());
  } else {
    // Root reads anything: run the program as nobody, over folders nobody may write.
    for (const auto& p : fs::recursive_directory_iterator(tmp.path()))
      if (p.is_directory()) fs::permissions(p.path(), fs::perms::all);
    fs::permissions(tmp.path(), fs::perms::all);
    std::string unset, set;
    for (const auto& [k, v] : env())
      (v.empty() ? unset : set) += v.empty() ? " -u " + k : " " + k + "=" + v;
    std::string cmd = "/usr/bin/env" + unset + set;
    cmd += " /usr/bin/setpriv --reuid=65534 --regid=65534 --clear-groups " +
           std::string(FV_EXECUTABLE) + " import >" + (tmp / "out").string() + " 2>" +
           (tmp / "err").string();
    int status = std::system(cmd.c_str());
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.err = readFile(tmp / "err");
  }
  EXPECT_EQ(r.status, 1) << r.err;
  EXPECT_NE(r.err.find("lido.txt: não foi possível ler o arquivo: Permission denied. Ele "
                       "continua na pasta de importação e será lido de novo."),
            std::string::npos)
      << r.err;
  EXPECT_TRUE(fs::exists(pasta() / "lido.txt"));
  EXPECT_FALSE(fs::exists(backup() / "lido.txt"));
  EXPECT_EQ(q("select count(*) from log_geral"), "0");
}

} // namespace

namespace {

// Another workstation is importing: the run says so on stderr, does nothing and is no failure.
TEST_F(ImportCommand, AnotherWorkstationImportingIsSaidOnStderr) {
  fv::db::Connection outra;
  outra.connect(db.params());
  outra.execute("do get_lock('forcavendas.import." + db.name() + "', 0)");
  const std::string bytes =
      cabecalho("9001", "10", "12.345.678/0001-90") + "\r\n" + item("9001", "2") + "\r\n|FIM|\r\n";
  writeFile(pasta() / "a.txt", bytes);
  auto r = fvtest::runProgram({"import", "--no-print"}, env());
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.err.find("Outra estação está importando para este banco de dados."),
            std::string::npos)
      << r.err;
  EXPECT_EQ(r.out.find("Sucesso"), std::string::npos) << r.out;
  EXPECT_EQ(readFile(pasta() / "a.txt"), bytes);
  EXPECT_EQ(q("select count(*) from pedido"), "0");
}

} // namespace
