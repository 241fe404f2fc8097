// The order slip's lines against the real database: one order in full, then a table of
// the cases that change a part of it; then the slip printed or written for a context.
#include "platform/files/IniFile.h"
#include "platform/pos/PosError.h"
#include "platform/pos/TagTranslator.h"
#include "platform/text/Cp1252.h"
#include "printing/PrintSlip.h"
#include "printing/SlipLines.h"
#include "support/TempDir.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

using namespace fv::printing;
using fv::pos::Modelo;

namespace {

const fv::DateTime kNow{2026, 3, 4, 9, 5, 7};

const char* kSeed = R"(
  INSERT INTO cadparametos (CodParametro, OrdemDescricao) VALUES (1, 'N');
  INSERT INTO cadempresa (codempresa, fantasia) VALUES (1, 'LOJA');
  INSERT INTO cadcliente (codcli, cliente, cpf, cnpj, endereco, numero, bairro, cidade, uf,
                          tel1, tel2, tel3)
    VALUES (5, 'MARIA DA SILVA', '123.456.789-01', '', 'RUA DAS FLORES', '12', 'CENTRO',
            'CAMPINAS', 'SP', '(19) 3333-4444', '() -', '19 99999-0000');
  INSERT INTO cadprod (codprod, descricao, und) VALUES
    (42, 'ZEBRA DE PELUCIA', 'UN'), (7, 'ABACAXI', 'KG');
  INSERT INTO cadformapagamento (codforma, descricao) VALUES (3, '30/60 DIAS');
  INSERT INTO cadmoeda (codmoeda, moeda) VALUES (2, 'BOLETO');
  INSERT INTO cadfunc (codfunc, nome) VALUES (9, 'JOSE D''ARC');
  INSERT INTO pedido (numped, dtpedido, HrPedido, codcli, codfunc, CodForma, CodMoeda,
                      vldesconto, obs1)
    VALUES (123, '2026-03-01', '14:30:05', 5, 9, 3, 2, 34.50, '');
  INSERT INTO pedidoitens (coditem, numped, codprod, qt, punit, vlliq) VALUES
    (1, 123, 42, 1.5, 10.00, 15.00),
    (2, 123, 7, 1, 12345678.90, 1219.50);
)";

std::vector<std::string> fullSlip() {
  std::string dashes(48, '-');
  return {"</zera>",
          "</linha_simples>",
          "<n><e></ce>COMANDA DE CONFERENCIA",
          "<code39>123</code39>",
          "</ae></fn>",
          "</linha_simples>",
          "IMPRESSO POR: FORCA DE VENDAS",
          "IMPRESSO EM.: 04/03/2026 09:05:07",
          "</linha_simples>",
          "PEDIDO......: 0123",
          "DT.PEDIDO...: 01/03/2026 - 14:30:05",
          "</linha_simples>",
          "<n><e></ce>DADOS DO CLIENTE",
          "</ae></fn>",
          "CPF: 123.456.789-01",
          "MARIA DA SILVA",
          "RUA DAS FLORES, 12",
          "CENTRO",
          "CAMPINAS - SP",
          "</linha_simples>",
          "<n>",
          "TELEFONES:",
          "</ae></fn>",
          " * (19) 3333-4444",
          " * 19 99999-0000",
          dashes,
          "<n>",
          "CODIGO UND DESCRICAOO",
          "       QTDE      P.UINT.                SUBTOTAL",
          "</ae></fn>",
          "</linha_simples>",
          "000042 UN  ZEBRA DE PELUCIA",
          "      1,5 x      10,00                     15,00",
          " ",
          "000007 KG  ABACAXI",
          "        1 x 12.345.678,90             12.345.678,90",
          " ",
          "</linha_simples>",
          "VALOR BRUTO.............................1.234,50",
          "VALOR DESCONTO.............................34,50",
          "VALOR A RECEBER.........................1.200,00",
          "</linha_simples>",
          "<n>PARCELAMENTO",
          "</ae></fn>",
          "   ",
          "PAGAMENTO: 30/60 DIAS",
          "</ae></fn>",
          "</fn></ad>BOLETO",
          " ",
          "</ae></fn>",
          "<n>",
          "ATENDENTE: JOSE D ARC",
          "</ae></fn>",
          " ",
          "</linha_simples>",
          " ",
          " ",
          "</corte_total>"};
}

class Slip : public ::testing::Test {
protected:
  void SetUp() override { db.run(kSeed); }
  std::vector<std::string> slip(const char* pedido = "123", Modelo m = Modelo::ppEscPosEpson) {
    return buildSlip(db.connection(), pedido, 48, m, kNow);
  }
  fvtest::TestDatabase db;
};

TEST_F(Slip, WholeOrderLineByLine) {
  auto lines = slip();
  auto expected = fullSlip();
  ASSERT_EQ(lines.size(), expected.size());
  for (size_t i = 0; i < lines.size(); ++i)
    EXPECT_EQ(lines[i], expected[i]) << "line " << i;
  EXPECT_EQ(lines[32].size(), 48u); // the amounts line fills the width while fields fit
  EXPECT_EQ(lines[38].size(), 48u); // and the totals end at column 48
}

// The run of lines found, in order and together, in `lines`.
bool hasRun(const std::vector<std::string>& lines, const std::vector<std::string>& run) {
  return std::search(lines.begin(), lines.end(), run.begin(), run.end()) != lines.end();
}

TEST_F(Slip, CasesThatChangeAPart) {
  struct Case {
    const char* name;
    const char* sql;
    const char* pedido;
    Modelo model;
    std::vector<std::string> present; // a run of lines found as it is
    std::vector<std::string> absent;  // lines not found anywhere
  } cases[] = {
      {"identification: zeros and punctuation only, empty CNPJ",
       "UPDATE cadcliente SET cpf='000.000.000-00', cnpj=''",
       "123",
       Modelo::ppEscPosEpson,
       {"</ae></fn>", "MARIA DA SILVA"},
       {"CPF: 000.000.000-00", "CNPJ: "}},
      {"CNPJ printed, CPF not",
       "UPDATE cadcliente SET cpf=NULL, cnpj='12.345.678/0001-90'",
       "123",
       Modelo::ppEscPosEpson,
       {"CNPJ: 12.345.678/0001-90", "MARIA DA SILVA"},
       {"CPF: "}},
      {"each phone tested on its own",
       "UPDATE cadcliente SET tel1='(  )', tel2='3333-0000', tel3=NULL",
       "123",
       Modelo::ppEscPosEpson,
       {"</ae></fn>", " * 3333-0000", std::string(48, '-')},
       {" * (  )"}},
      {"description order: alphabetical unless N",
       "UPDATE cadparametos SET OrdemDescricao=''",
       "123",
       Modelo::ppEscPosEpson,
       {"000007 KG  ABACAXI", "        1 x 12.345.678,90             12.345.678,90", " ",
        "000042 UN  ZEBRA DE PELUCIA"},
       {}},
      {"description order: S is alphabetical too",
       "UPDATE cadparametos SET OrdemDescricao='S'",
       "123",
       Modelo::ppEscPosEpson,
       {"000007 KG  ABACAXI"},
       {}},
      {"observation block",
       "UPDATE pedido SET obs1='ENTREGAR CEDO'",
       "123",
       Modelo::ppEscPosEpson,
       {" ", "<n>", "OBSERVACAO:", "</ae></fn>", "ENTREGAR CEDO", "</linha_simples>"},
       {}},
      {"no seller: direct sale",
       "UPDATE pedido SET codfunc=0",
       "123",
       Modelo::ppEscPosEpson,
       {"</ae></fn>", "<n></ce>VENDA DIRETA", "</ae></fn>"},
       {"ATENDENTE: JOSE D ARC"}},
      {"payment form query failing",
       "DROP TABLE cadformapagamento",
       "123",
       Modelo::ppEscPosEpson,
       {"   ", "<n>PAGAMENTO: ", "</ae></fn>", "</fn></ad>BOLETO"},
       {}},
      {"no payment condition row",
       "UPDATE pedido SET CodMoeda=99",
       "123",
       Modelo::ppEscPosEpson,
       {"PAGAMENTO: 30/60 DIAS", "</ae></fn>", " ", "</ae></fn>"},
       {"</fn></ad>BOLETO"}},
      {"unreadable-free discount NULL counts as 0",
       "UPDATE pedido SET vldesconto=NULL",
       "123",
       Modelo::ppEscPosEpson,
       {"VALOR DESCONTO..............................0,00",
        "VALOR A RECEBER.........................1.234,50"},
       {}},
      {"ppEscVox gets a second cut",
       "",
       "123",
       Modelo::ppEscVox,
       {" ", "</corte_total>", "</corte_parcial>"},
       {}},
      {"an order number with no row",
       "",
       "9999",
       Modelo::ppEscPosEpson,
       {"<code39></code39>", "</ae></fn>"},
       {"000042 UN  ZEBRA DE PELUCIA", "MARIA DA SILVA"}},
  };
  for (const auto& c : cases) {
    fvtest::TestDatabase fresh;
    fresh.run(kSeed);
    if (*c.sql) fresh.run(c.sql);
    auto lines = buildSlip(fresh.connection(), c.pedido, 48, c.model, kNow);
    EXPECT_TRUE(hasRun(lines, c.present)) << c.name;
    for (const auto& a : c.absent)
      EXPECT_EQ(std::find(lines.begin(), lines.end(), a), lines.end()) << c.name << ": " << a;
    if (c.model != Modelo::ppEscVox) {
      EXPECT_EQ(lines.back(), "</corte_total>") << c.name;
    }
  }
}

TEST_F(Slip, OrderWithNoRowPrintsEmptyFieldsAndZeroTotals) {
  auto lines = slip("9999");
  EXPECT_TRUE(hasRun(lines, {"PEDIDO......: 0000", "DT.PEDIDO...:  - "}));
  EXPECT_TRUE(hasRun(lines, {"</ae></fn>", "", ", ", "", " - ", "</linha_simples>"}));
  EXPECT_TRUE(hasRun(lines, {"</linha_simples>", "</linha_simples>",
                             "VALOR BRUTO.................................0,00",
                             "VALOR DESCONTO..............................0,00",
                             "VALOR A RECEBER.............................0,00"}));
  EXPECT_TRUE(hasRun(lines, {"PAGAMENTO: ", "</ae></fn>", " "}));
  EXPECT_TRUE(hasRun(lines, {"<n></ce>VENDA DIRETA"}));
}

TEST_F(Slip, TextAndSafeNumbers) {
  db.run(std::string("UPDATE cadcliente SET cliente='") + fv::cp1252("JOÃO") + "'");
  EXPECT_TRUE(hasRun(slip(), {fv::cp1252("JOÃO")})); // Windows-1252 all the way
  // Only the digits of the order number reach the statement: 12311, which has no row.
  EXPECT_TRUE(hasRun(slip("12'3 OR 1=1"), {"PEDIDO......: 0000"}));
}

// The slip as the print command and the import ask for it: on the printer of
// Impressora.ini, or written to a file.
class SlipFromContext : public Slip {
protected:
  SlipFromContext() {
    ctx.settings.driveC = dir / "drive_c";
    ctx.settings.programDir = dir.path();
    ctx.clock.fixed = kNow;
    ctx.conexao.connect(db.params());
  }
  std::filesystem::path iniFile() const { return dir / "drive_c/Windows/Impressora.ini"; }
  fvtest::TempDir dir;
  fv::AppContext ctx;
};

TEST_F(SlipFromContext, FilesTakeTheSettingsAndActivateNothing) {
  fvtest::writeFile(iniFile(), "[PosPrinter]\r\nModelo=8\r\nPorta=TCP:\r\nColunas=40\r\n"
                               "PaginaDeCodigo=1\r\n");
  const std::string ini = fvtest::readFile(iniFile());
  printSlip(ctx, "123", dir / "slip.txt");
  printSlip(ctx, "123", dir / "slip.PRN");

  // The lines for 40 columns, tags and all, each ended by CR LF.
  std::vector<std::string> lines =
      buildSlip(db.connection(), "123", 40, Modelo::ppEscPosStar, kNow);
  EXPECT_TRUE(hasRun(lines, {std::string(40, '-')}));
  std::string text;
  for (const auto& l : lines)
    text += l + "\r\n";
  EXPECT_EQ(fvtest::readFile(dir / "slip.txt"), text);

  fv::pos::PosConfig star;
  star.modelo = Modelo::ppEscPosStar;
  star.ColunasFonteNormal = 40;
  star.paginaDeCodigo = fv::pos::PaginaDeCodigo::pc437;
  EXPECT_EQ(fvtest::readFile(dir / "slip.PRN"), fv::pos::translateJob(lines, star));

  EXPECT_FALSE(ctx.posPrinter.ativo());
  EXPECT_EQ(ctx.posPrinter.porta(), ""); // the file's unknown port reached no device
  EXPECT_EQ(fvtest::readFile(iniFile()), ini);
  EXPECT_THROW(printSlip(ctx, "123", dir / "slip.pdf"), std::runtime_error);
  EXPECT_FALSE(std::filesystem::exists(dir / "slip.pdf"));
}

TEST_F(SlipFromContext, PrinterActivatedOnceFromTheSettingsFile) {
  const std::string lp0 = (dir / "lp0").string();
  fvtest::writeFile(iniFile(), "[PosPrinter]\r\nPorta=" + lp0 + "\r\nArqLog=\r\n");
  printSlip(ctx, "123");
  EXPECT_TRUE(ctx.posPrinter.ativo());
  fv::files::IniFile saved(iniFile()); // saved by the activation
  EXPECT_EQ(saved.value("PosPrinter", "DeviceParams"), ctx.posPrinter.deviceParams());
  const std::string job = fv::pos::translateJob(fullSlip(), ctx.posPrinter.config);
  EXPECT_EQ(fvtest::readFile(dir / "lp0"), job);
  printSlip(ctx, "123"); // the port stays open: the next job follows
  EXPECT_EQ(fvtest::readFile(dir / "lp0"), job + job);
}

TEST_F(SlipFromContext, PortThatDoesNotOpenPrintsNothing) {
  fvtest::writeFile(iniFile(), "[PosPrinter]\r\nPorta=/nonexistent-folder/lp0\r\n");
  const std::string ini = fvtest::readFile(iniFile());
  EXPECT_THROW(printSlip(ctx, "123"), fv::pos::PosError);
  EXPECT_FALSE(ctx.posPrinter.ativo());
  EXPECT_EQ(fvtest::readFile(iniFile()), ini);
}

} // namespace
