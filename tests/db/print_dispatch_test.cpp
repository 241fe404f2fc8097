// The choice among the documents by the ERP's print type: on request for the selected
// order (always through the preview) and after an import run (straight to the printer,
// only new orders, never in audit-only runs), with failing documents skipped.
#include "db/import_fixture.h"
#include "db/print_fixture.h"
#include "printing/PrintDispatch.h"
#include "review/OrderList.h"
#include "support/RecordingDocumentFace.h"

namespace {

namespace fs = std::filesystem;
using fv::printing::PrintChoices;
using fv::report::PrinterMode;
using fvtest::RecordedDocument;

// How many times part stands in text.
int count(const std::string& text, const std::string& part) {
  int n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
    ++n;
  return n;
}

// The POS printer on a file standing for its port.
void posPrinterOnFile(const fs::path& driveC, const fs::path& port) {
  fvtest::writeFile(driveC / "Windows" / "Impressora.ini",
                    "[PosPrinter]\r\nPorta=" + port.string() + "\r\nArqLog=\r\n");
}

// A document's title as UTF-8 and its rows per page.
std::string titleOf(const RecordedDocument& d) {
  return fv::toUtf8(d.title) + "/" + std::to_string(d.rows);
}

class PrintOnRequest : public fvtest::PrintFixture {
protected:
  void SetUp() override {
    PrintFixture::SetUp();
    ctx.conexao.connect(db.params());
    ctx.observer = &observer;
    ctx.clock.fixed = kNow;
    ctx.settings.pagePrinter = "EPSON LX-300";
    db.run("INSERT INTO paramgerais (TipoImpForcaVenda) VALUES (0);\n"
           "CREATE TABLE pedidotab LIKE pedido;\n"
           "UPDATE pedido SET IdItemOrdivo = '77';\n"); // a tablet order, as the list shows
    addItems(3);
  }
  void tipo(const std::string& t) { db.run("UPDATE paramgerais SET TipoImpForcaVenda=" + t); }
  // The order list searched over the order's day (or a day without orders).
  fv::db::Query& lista(fv::DateTime dia = {2026, 3, 5}) {
    fv::review::OrderFilter f;
    f.d1 = f.d2 = dia;
    orders.PesquisarPedidos(f);
    return orders.qryLista;
  }
  void imprimir(fv::db::Query& q, PrintChoices escolhas = {true, false}) {
    fv::printing::ImprimirDocumento(ctx, q, face, escolhas);
  }

  fvtest::RecordingObserver observer;
  fv::AppContext ctx;
  fv::review::OrderList orders{db.connection()};
  fvtest::RecordingDocumentFace face;
};

TEST_F(PrintOnRequest, EachPrintTypeShowsItsLayoutInThePreview) {
  struct Case {
    const char* tipo;
    PrintChoices escolhas;
    std::vector<std::string> previews; // title/rows
  };
  const Case cases[] = {
      {"1", {true, false}, {"Pedido Entrega/66"}},
      {"1", {false, false}, {}}, // the paged order prints nothing without "Imprimir Pedido"
      {"2", {false, false}, {"Pedido Entrega/27"}}, // 3 items: last separator on 24
      {"3", {false, false}, {"Orçamento/33"}},
      {"0", {true, false}, {}},
      {"5", {true, false}, {}},
      {"NULL", {true, false}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tipo);
    tipo(c.tipo);
    face.previews.clear();
    imprimir(lista(), c.escolhas);
    std::vector<std::string> got;
    for (const auto& d : face.previews)
      got.push_back(titleOf(d));
    EXPECT_EQ(got, c.previews);
    EXPECT_TRUE(face.printed.empty());
    EXPECT_TRUE(observer.messages.empty());
  }
}

TEST_F(PrintOnRequest, TheQuotePrintsTheListsNetValueAndThePrinterNameChoosesTheMode) {
  tipo("3");
  db.run("UPDATE pedido SET vlliquido=7.25");
  auto& q = lista();
  db.run("UPDATE pedido SET vlliquido=99"); // the list still shows 7,25
  imprimir(q);
  ASSERT_EQ(face.previews.size(), 1u);
  EXPECT_NE(face.previews[0].placements.find(" 7,25\r\n"), std::string::npos);
  EXPECT_EQ(face.previews[0].printer.queue, "EPSON LX-300");
  EXPECT_EQ(face.previews[0].printer.mode, PrinterMode::EpsonText);

  // Delivery orders: graphic with the inkjet/laser option unless the name says text;
  // the quote is text unless the name says graphic.
  struct Case {
    const char* tipo;
    const char* printer;
    bool tpImpressora;
    PrinterMode mode;
  };
  const Case cases[] = {
      {"2", "EPSON LX-300", true, PrinterMode::EpsonText},
      {"2", "Fila", true, PrinterMode::Graphic},
      {"2", "Fila", false, PrinterMode::EpsonText},
      {"2", "HP_LaserJet", false, PrinterMode::Graphic},
      {"3", "Fila", true, PrinterMode::EpsonText},
      {"3", "DESKJET", false, PrinterMode::Graphic},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.tipo) + " " + c.printer);
    tipo(c.tipo);
    ctx.settings.pagePrinter = c.printer;
    face.previews.clear();
    imprimir(lista(), {true, c.tpImpressora});
    ASSERT_EQ(face.previews.size(), 1u);
    EXPECT_EQ(face.previews[0].printer.mode, c.mode);
  }
}

// A continuous order of 60 items for a page printer goes on pages of 76 rows, where one
// page of 84 would be drawn too small to read; on continuous paper it stays one page.
TEST_F(PrintOnRequest, TheContinuousOrderGoesOnPagesOnlyForAPagePrinter) {
  for (int i = 4; i <= 60; ++i)
    addItem(i, "PRODUTO " + std::to_string(i));
  tipo("2");
  const struct {
    const char* printer;
    int rows, pages;
  } cases[] = {{"HP_LaserJet", 76, 2}, {"EPSON LX-300", 84, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.printer);
    ctx.settings.pagePrinter = c.printer;
    face.previews.clear();
    imprimir(lista(), {true, true});
    ASSERT_EQ(face.previews.size(), 1u);
    EXPECT_EQ(face.previews[0].rows, c.rows);
    EXPECT_EQ(face.previews[0].pages, c.pages);
  }
}

// The one text an output cuts is one wider than the whole line; the log says which.
TEST_F(PrintOnRequest, ATextWiderThanTheLineIsLogged) {
  tipo("3");
  imprimir(lista());
  EXPECT_TRUE(observer.logEntries.empty());
  db.run("UPDATE cadcliente SET endereco = REPEAT('A', 150)");
  imprimir(lista());
  ASSERT_EQ(observer.logEntries.size(), 1u);
  EXPECT_EQ(observer.logEntries[0].level, fv::LogLevel::Warning);
  EXPECT_EQ(fv::toUtf8(observer.logEntries[0].text),
            "Orçamento: texto mais largo que a linha, impresso cortado (página 1, linha 11): "
            "Endereço:" +
                std::string(51, 'A') + "…");
}

TEST_F(PrintOnRequest, TypeFourPrintsTheSlipThenBeeps) {
  fvtest::TempDir tmp;
  ctx.settings.driveC = tmp / "drive_c";
  posPrinterOnFile(ctx.settings.driveC, tmp / "lp0");
  tipo("4");
  imprimir(lista());
  EXPECT_EQ(count(fvtest::readFile(tmp / "lp0"), "PEDIDO......: 1234"), 1);
  EXPECT_EQ(face.beeps, 1);
  EXPECT_TRUE(face.previews.empty());

  // A printer that does not answer: its error reaches the caller, and no beep.
  posPrinterOnFile(ctx.settings.driveC, "/nonexistent-folder/lp0");
  ctx.posPrinter = {};
  EXPECT_ANY_THROW(imprimir(lista()));
  EXPECT_EQ(face.beeps, 1);
}

TEST_F(PrintOnRequest, NoOrderToPrint) {
  tipo("1");
  fv::db::Query fechada(db.connection());
  imprimir(fechada); // a list never searched: silently nothing
  EXPECT_TRUE(observer.messages.empty());

  imprimir(lista({2026, 1, 1}));
  ASSERT_EQ(observer.messages.size(), 1u);
  EXPECT_EQ(fv::toUtf8(observer.messages[0].text), "Não há pedido a ser impresso");
  EXPECT_EQ(fv::toUtf8(observer.messages[0].caption), "Atenção");
  EXPECT_EQ(observer.messages[0].icon, fv::MessageIcon::Error);
  EXPECT_TRUE(face.previews.empty());
}

TEST_F(PrintOnRequest, AFailingLayoutReachesTheCaller) {
  tipo("2");
  auto& q = lista();
  db.run("RENAME TABLE cadusuario TO cadusuario_fora"); // the typist look-up fails
  EXPECT_ANY_THROW(imprimir(q));
  EXPECT_TRUE(face.previews.empty());
}

// Import runs with the printing step of the faces.
class PrintAfterImport : public fvimport::ImportTest {
protected:
  PrintAfterImport() {
    ctx.settings.pagePrinter = "Fila";
    sql("INSERT INTO cadempresa (codempresa, fantasia, cnpj) VALUES (1, 'LOJA', '1');");
    escolhas = {true, false};
    opcoes.imprimirPedidosImportados = [this](fv::AppContext& c,
                                              const std::vector<std::string>& orders,
                                              const std::string& PedidoNovoNaSessao) {
      fv::printing::ImprimirPedidosImportados(c, face, escolhas, opcoes.somenteAuditoria, orders,
                                              PedidoNovoNaSessao);
    };
  }
  void tipo(const std::string& t) { sql("UPDATE paramgerais SET TipoImpForcaVenda=" + t); }
  // One order file with the orders of these tablet ids, two items each.
  void pedidos(const std::string& nome, const std::vector<std::string>& ids) {
    std::vector<std::string> ls;
    for (const auto& id : ids) {
      ls.push_back(fvimport::cabecalho({{"tabletOrderId", id}}));
      ls.push_back(fvimport::item({{"tabletOrderId", id}}));
      ls.push_back(fvimport::item({{"tabletOrderId", id}, {"product", "101"}}));
    }
    arquivo(nome, fvimport::linhas(ls));
  }
  std::vector<std::string> printedTitles() const {
    std::vector<std::string> got;
    for (const auto& d : face.printed)
      got.push_back(titleOf(d));
    return got;
  }
  bool succeeded() const {
    return obs.headlines.count(fv::Run::Import) &&
           obs.headlines.at(fv::Run::Import).find("Sucesso") != std::string::npos;
  }

  PrintChoices escolhas;
  fvtest::RecordingDocumentFace face;
};

TEST_F(PrintAfterImport, PrintTypeChoosesPagedOrContinuousPrintedDirectly) {
  // 2 items: the continuous page ends 3 rows under its last separator, on row 26.
  struct Case {
    const char* tipo;
    std::vector<std::string> printed;
  };
  const Case cases[] = {
      {"1", {"Pedido Entrega/66", "Pedido Entrega/66"}},
      {"2", {"Pedido Entrega/26", "Pedido Entrega/26"}},
      {"3", {"Pedido Entrega/26", "Pedido Entrega/26"}},
      {"0", {"Pedido Entrega/26", "Pedido Entrega/26"}},
      {"9", {"Pedido Entrega/26", "Pedido Entrega/26"}},
  };
  int id = 9100;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tipo);
    tipo(c.tipo);
    face.printed.clear();
    pedidos(std::string("p") + c.tipo + ".txt", {std::to_string(++id), std::to_string(++id)});
    importar();
    EXPECT_EQ(printedTitles(), c.printed);
    EXPECT_TRUE(face.previews.empty());
    EXPECT_EQ(face.beeps, 0);
    const auto& listed = obs.lists[fv::FileList::ImportedOrders];
    ASSERT_EQ(listed.size(), 2u);
    for (size_t i = 0; i < face.printed.size(); ++i) {
      const std::string& numped = listed[i];
      EXPECT_NE(face.printed[i].placements.find(fv::cp1252("Número: ") +
                                                std::string(10 - numped.size(), '0') + numped),
                std::string::npos);
    }
  }
  // With the inkjet/laser option the delivery orders go in graphic mode.
  escolhas.tpImpressora = true;
  face.printed.clear();
  pedidos("g.txt", {"9200"});
  importar();
  ASSERT_EQ(face.printed.size(), 1u);
  EXPECT_EQ(face.printed[0].printer.mode, PrinterMode::Graphic);
  EXPECT_EQ(face.printed[0].printer.queue, "Fila");
}

TEST_F(PrintAfterImport, NothingIsPrintedWithoutTheOptionInAuditOnlyRunsOrForKnownOrders) {
  tipo("2");
  escolhas.imprimirPedido = false;
  pedidos("a.txt", {"9001"});
  importar();
  EXPECT_TRUE(face.printed.empty());

  escolhas.imprimirPedido = true;
  opcoes.somenteAuditoria = true;
  pedidos("b.txt", {"9002"});
  importar();
  EXPECT_TRUE(face.printed.empty());
  EXPECT_TRUE(succeeded());

  // A fresh program (no header written in this session) that only meets orders it has.
  opcoes.somenteAuditoria = false;
  session = fv::ImportSession{};
  pedidos("c.txt", {"9001"});
  importar();
  EXPECT_EQ(obs.lists[fv::FileList::ImportedOrders].size(), 1u);
  EXPECT_TRUE(face.printed.empty());
}

TEST_F(PrintAfterImport, TypeFourPrintsTheSlipOfEveryOrderOfTheRun) {
  tipo("4");
  posPrinterOnFile(ctx.settings.driveC, tmp / "lp0");
  pedidos("a.txt", {"9001", "9002"});
  importar();
  // Known orders too: the slips do not look at PedidoNovoNaSessao.
  session = fv::ImportSession{};
  pedidos("b.txt", {"9001"});
  importar();
  const std::string bytes = fvtest::readFile(tmp / "lp0");
  const std::string numpeds = q("SELECT GROUP_CONCAT(numped ORDER BY numped) FROM pedido");
  auto slipNumber = [](std::string n) {
    return std::string(4 - std::min<size_t>(4, n.size()), '0') + n;
  };
  const std::string first = slipNumber(numpeds.substr(0, numpeds.find(',')));
  const std::string second = slipNumber(numpeds.substr(numpeds.find(',') + 1));
  EXPECT_EQ(count(bytes, "PEDIDO......: " + first), 2);
  EXPECT_EQ(count(bytes, "PEDIDO......: " + second), 1);
  EXPECT_TRUE(face.printed.empty());
  EXPECT_EQ(face.beeps, 0);
}

TEST_F(PrintAfterImport, AFailingSlipEndsTheSlipsButNotTheRun) {
  tipo("4");
  posPrinterOnFile(ctx.settings.driveC, "/nonexistent-folder/lp0");
  pedidos("a.txt", {"9001", "9002"});
  EXPECT_EQ(importarComErro(), "");
  int logged = 0;
  for (const auto& linha : obs.memo1())
    if (linha.find(fv::cp1252("Cupons não impressos a partir do pedido")) != std::string::npos)
      ++logged;
  EXPECT_EQ(logged, 1);
  EXPECT_TRUE(succeeded());
  EXPECT_EQ(q("SELECT COUNT(*) FROM pedido WHERE vlliquido > 0"), "2");
}

TEST_F(PrintAfterImport, APreviewOnRequestDoesNotReachTheNextRun) {
  tipo("2");
  pedidos("a.txt", {"9001"});
  importar();
  fv::review::OrderList lista(ctx.conexao);
  fv::review::OrderFilter f;
  f.d1 = fv::DateTime{2000, 1, 1}; // the server dates the order
  f.d2 = fv::DateTime{2100, 1, 1};
  lista.PesquisarPedidos(f);
  fv::printing::ImprimirDocumento(ctx, lista.qryLista, face, escolhas);
  EXPECT_EQ(face.previews.size(), 1u);

  face.printed.clear();
  pedidos("b.txt", {"9002"});
  importar();
  EXPECT_EQ(face.previews.size(), 1u);
  EXPECT_EQ(face.printed.size(), 1u);
}

TEST_F(PrintAfterImport, AFailingDocumentIsLoggedAndTheRunStillSucceeds) {
  tipo("1");
  sql("RENAME TABLE cadusuario TO cadusuario_fora"); // every layout's typist look-up fails
  pedidos("a.txt", {"9001", "9002"});
  const std::string erro = importarComErro();
  EXPECT_EQ(erro, "");
  EXPECT_TRUE(face.printed.empty());
  int logged = 0;
  for (const auto& linha : obs.memo1())
    if (linha.find(fv::cp1252(" não impresso: ")) != std::string::npos) ++logged;
  EXPECT_EQ(logged, 2);
  EXPECT_TRUE(succeeded());
  // The totals step ran after the printing step.
  EXPECT_EQ(q("SELECT COUNT(*) FROM pedido WHERE vlliquido > 0"), "2");
}

} // namespace
