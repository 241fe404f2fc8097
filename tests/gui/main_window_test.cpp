// The main window: creation and its failure paths, captions, folders, company, print
// options, the run timers, the run guard, and the runs started from the buttons.
#include "desk.h"

#include "gui/DateBox.h"
#include "gui/ImportTab.h"
#include "gui/OrderListTab.h"
#include "gui/RunTimer.h"
#include "gui/Widgets.h"
#include "platform/files/IniFile.h"
#include "platform/text/Cp1252.h"
#include "support/SampleOrders.h"

#include <QAction>
#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSystemTrayIcon>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <gtest/gtest.h>

using namespace fvgui;
using fv::gui::TfrmForcaVendas;

namespace {

std::string texto(const QLabel* l) {
  return l->text().toStdString();
}

} // namespace

TEST(MainWindow, OpensWithItsCaptionsFoldersCompanyOptionsAndFirstSearch) {
  Desk desk;
  semearPedidos(desk.db);
  desk.iniSincronizador("10 min", "1");
  fvtest::writeFile(desk.driveC() / "Quelbra/ForcaVenda.ini",
                    "[CONFIGURACAO]\r\nImprime=1\r\nTpImpressora=0\r\n");
  TfrmForcaVendas& w = desk.abrir(/*timers=*/true);
  ASSERT_TRUE(desk.created);
  EXPECT_EQ(desk.mensagens(), std::vector<std::string>{});

  // The caption carries the program file's date and time once, however often shown.
  const QRegularExpression titulo(
      QStringLiteral("^FORÇA DE VENDAS \\| \\d\\d/\\d\\d/\\d{4} - \\d\\d:\\d\\d:\\d\\d$"));
  EXPECT_TRUE(titulo.match(w.windowTitle()).hasMatch()) << utf8(w.windowTitle());
  const QString primeiro = w.windowTitle();
  for (int i = 0; i < 3; ++i) {
    w.esconder();
    w.restaurar();
  }
  EXPECT_EQ(w.windowTitle(), primeiro);
  EXPECT_EQ(w.size(), QSize(827, 679));

  EXPECT_EQ(texto(w.statusHost),
            desk.settings.dbSocket.empty() ? "HOST: 127.0.0.1" : "HOST: LOCALHOST");
  EXPECT_EQ(texto(w.statusBanco),
            "DATA BASE: " + QString::fromStdString(desk.db.name()).toUpper().toStdString());
  // The fixed folders, whatever the ini names; intervals from its minutes.
  EXPECT_EQ(texto(w.Label10), "C:\\Zelmor\\Sincronizador\\Arquivos\\Enviar");
  EXPECT_EQ(texto(w.Label11), "C:\\Zelmor\\Sincronizador\\Arquivos\\Buscados");
  EXPECT_EQ(w.TimerExportacao->interval(), 590000);
  EXPECT_EQ(w.TimerImportacao->interval(), 70000);
  EXPECT_EQ(w.Timer1->interval(), 300000);
  EXPECT_TRUE(w.TimerExportacao->running() && w.TimerImportacao->running() && w.Timer1->running());
  EXPECT_EQ(texto(w.lblFantasia), "SOL NASCENTE");
  EXPECT_EQ(texto(w.lblRazaoSocial), "DISTRIBUIDORA SOL NASCENTE LTDA");
  EXPECT_EQ(texto(w.lblCnpj), "12.345.678/0001-90");
  EXPECT_EQ(w.context().BloquearForcaVendas, "S"); // read when shown

  // Export boxes: one column in tag order but 09 above 08, with their start states.
  fv::gui::ImportTab* imp = w.abaImportacao();
  std::vector<std::string> nomes, desmarcadas;
  for (const auto& [caixa, check] : imp->caixas) {
    nomes.push_back(check->objectName().toStdString());
    if (!check->isChecked()) desmarcadas.push_back(caixa->tag);
  }
  EXPECT_EQ(nomes,
            (std::vector<std::string>{"cb01",  "cb02", "cb03", "cb04", "cb05", "cb06", "cb07",
                                      "cb09",  "cb08", "cb10", "cb11", "cb13", "cb15", "cbx16",
                                      "cbx17", "cb18", "cb19", "cb20", "cb21", "cb22", "cbx28"}));
  EXPECT_EQ(desmarcadas, (std::vector<std::string>{"10", "16", "17", "22"}));
  EXPECT_FALSE(imp->caixa("17")->isEnabled());
  EXPECT_EQ(utf8(imp->caixa("09")->text()), "09 - Lista / Tabela de Preço");
  EXPECT_EQ(w.PageControl1->currentIndex(), 0);
  EXPECT_EQ(utf8(w.PageControl1->tabText(0)), "Importação");
  EXPECT_EQ(utf8(w.PageControl1->tabText(1)), "Lista de Pedidos");

  // Print options: read at start, both written on a click.
  EXPECT_TRUE(imp->cbImprimir->isChecked());
  EXPECT_FALSE(imp->cbTipoImpressora->isChecked());
  clicar(imp->cbTipoImpressora);
  fv::files::IniFile opcoes(desk.driveC() / "Quelbra/ForcaVenda.ini");
  EXPECT_EQ(opcoes.value("CONFIGURACAO", "Imprime"), "1");
  EXPECT_EQ(opcoes.value("CONFIGURACAO", "TpImpressora"), "1");

  // The first search: the tablet orders of today and the five days before.
  fv::gui::OrderListTab* lista = w.abaListaPedidos();
  EXPECT_EQ(lista->d1->date(), QDate(2026, 3, 5));
  EXPECT_EQ(lista->d2->date(), QDate(2026, 3, 10));
  EXPECT_EQ(coluna(lista->DBGrid1->model()),
            (std::vector<std::string>{"101", "102", "103", "104"}));
  EXPECT_EQ(utf8(lista->lblTotal->text()), "1.394,75");
  std::vector<std::string> vendedores;
  for (int i = 0; i < lista->DBLookupComboBox1->count(); ++i)
    vendedores.push_back(utf8(lista->DBLookupComboBox1->itemText(i)));
  EXPECT_EQ(vendedores, (std::vector<std::string>{"ANINHA", "JOSE SILVA"}));
}

TEST(MainWindow, CreationFailures) {
  // The run timers tick while creation's message box is open: no run starts before the
  // window exists.
  auto tiquesDuranteACaixa = [](Desk& desk) {
    fv::gui::testing::setOnMessage([&desk](const fv::Message&) {
      desk.window->tickExportacao();
      desk.window->tickImportacao();
    });
  };
  {
    Desk desk(/*hostFile=*/false);
    tiquesDuranteACaixa(desk);
    desk.abrir();
    EXPECT_FALSE(desk.created) << "no host file: the program ends";
    EXPECT_EQ(desk.mensagens(),
              std::vector<std::string>{
                  "Atenção!|Está faltando o arquivo de configuração do sistema procure o "
                  "responsável pelo sistema.\rProcurado em:\r" +
                  (desk.programDir() / "sys.txt").string() + "\r" +
                  (desk.driveC() / "bkp" / "sys.txt").string()});
  }
  {
    Desk desk;
    fvtest::writeFile(desk.programDir() / "banco.txt", "fv_no_such_database\r\n");
    tiquesDuranteACaixa(desk);
    TfrmForcaVendas& w = desk.abrir();
    fv::gui::testing::setOnMessage(nullptr);
    EXPECT_TRUE(desk.created) << "a failed connection still opens the window";
    auto m = desk.mensagens();
    ASSERT_EQ(m.size(), 1u);
    EXPECT_NE(m[0].find("Força de Vendas v 1.00.00|"), std::string::npos) << m[0];
    EXPECT_NE(m[0].find("fv_no_such_database"), std::string::npos) << m[0];
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(texto(w.statusHost), "");
    EXPECT_EQ(texto(w.statusBanco), "");
    EXPECT_EQ(w.abaListaPedidos()->DBGrid1->model()->rowCount(), 0);
    EXPECT_EQ(w.abaListaPedidos()->DBLookupComboBox1->count(), 0);
  }
}

TEST(MainWindow, RunTimersFollowTheSynchroniserIni) {
  Desk desk;
  semearPedidos(desk.db);
  TfrmForcaVendas& w = desk.abrir(/*timers=*/true);
  ASSERT_TRUE(desk.created);
  // Without the ini both run timers start at one second.
  EXPECT_EQ(w.TimerExportacao->interval(), 1000);
  EXPECT_EQ(w.TimerImportacao->interval(), 1000);
  EXPECT_TRUE(w.TimerExportacao->running());

  desk.iniSincronizador("5", "2");
  ASSERT_TRUE(desk.aguardar()); // the first ticks' runs
  w.tickExportacao();
  EXPECT_EQ(w.TimerExportacao->interval(), 290000);
  EXPECT_EQ(w.TimerImportacao->interval(), 130000);
  ASSERT_TRUE(desk.aguardar());

  // The same interval again leaves the count running; a new one restarts it.
  const int antes = w.TimerExportacao->remaining();
  QTest::qWait(120);
  w.tickImportacao();
  EXPECT_EQ(w.TimerExportacao->interval(), 290000);
  EXPECT_LT(w.TimerExportacao->remaining(), antes - 80);
  ASSERT_TRUE(desk.aguardar());
  desk.iniSincronizador("10", "1");
  w.tickImportacao();
  EXPECT_EQ(w.TimerExportacao->interval(), 590000);
  EXPECT_GT(w.TimerExportacao->remaining(), 589000);
  EXPECT_EQ(w.TimerImportacao->interval(), 70000);

  // No minutes: automatic export is off; the import still ticks every ten seconds.
  ASSERT_TRUE(desk.aguardar());
  desk.iniSincronizador("", "");
  w.tickImportacao();
  EXPECT_FALSE(w.TimerExportacao->running());
  EXPECT_EQ(w.TimerImportacao->interval(), 10000);
  EXPECT_TRUE(w.TimerImportacao->running());
  ASSERT_TRUE(desk.aguardar());
  EXPECT_EQ(desk.mensagens(), std::vector<std::string>{});
}

// A run works on its own thread: the window goes on meanwhile, a click or a tick starts
// nothing inside it, each tick comes right after it, once, and its error box only once it
// has ended.
TEST(MainWindow, NoRunStartsInsideAnother) {
  Desk desk;
  semearPedidos(desk.db);
  TfrmForcaVendas& w = desk.abrir();
  ASSERT_TRUE(desk.created);
  // A file where the send folder should be: the export fails.
  fvtest::writeFile(desk.enviar(), "not a folder");
  QTest::mouseClick(w.abaImportacao()->btnExportacao, Qt::LeftButton);
  EXPECT_TRUE(w.runInProgress()) << "the click returns while the run works";
  w.btnImportacaoClick();
  w.tickImportacao();
  w.tickExportacao();
  w.abaImportacao()->btnExportacao->click();
  EXPECT_EQ(texto(w.abaImportacao()->Label15), "") << "no import started inside the export";
  ASSERT_TRUE(desk.aguardar());

  // The export's box, the import of the tick that came during it, then the export of the
  // other tick with the same box again: no run was lost, none ran twice.
  auto m = desk.mensagens();
  ASSERT_EQ(m.size(), 2u);
  for (const std::string& caixa : m)
    EXPECT_EQ(caixa.rfind("Força de Vendas v 1.00.00|", 0), 0u) << caixa;
  EXPECT_EQ(texto(w.abaImportacao()->Label15), "Não há itens a serem importados...");
  EXPECT_EQ(utf8(w.abaImportacao()->Label16->text()), "AGUARDE O TÉRMINO DO PROCESSAMENTO");
  EXPECT_TRUE(w.abaImportacao()->btnImportacao->isEnabled());
  EXPECT_EQ(utf8(w.statusErro->text()), "EXPORTAÇÃO COM ERRO ÀS 09:30:00");
  // The failure is in the log too, for whoever comes to the window later.
  EXPECT_NE(w.abaImportacao()->Memo1->toPlainText().indexOf(QStringLiteral("Enviar")), -1);
}

// Closing the window while an import works: the import stops after its current record, its
// order rolled back and its file kept for the next run, and the program ends then.
TEST(MainWindow, ClosingDuringAnImportStopsItAndEndsTheProgram) {
  Desk desk;
  semearAmostras(desk.db);
  desk.iniSincronizador("60", "60");
  TfrmForcaVendas& w = desk.abrir();
  ASSERT_TRUE(desk.created);
  fvtest::writeFile(desk.buscados() / "grande.txt", fvtest::sampleOrderFile(70001, 400));
  bool encerrado = false;
  QObject::connect(&w, &TfrmForcaVendas::encerrado, [&] { encerrado = true; });
  w.btnImportacaoClick();
  ASSERT_TRUE(
      QTest::qWaitFor([&] { return desk.db.scalar("select count(*) from pedido") != "0"; }, 20000));
  w.close();
  EXPECT_FALSE(encerrado) << "the window waits for the run";
  EXPECT_TRUE(w.isHidden());
  ASSERT_TRUE(QTest::qWaitFor([&] { return encerrado; }, 20000));
  EXPECT_FALSE(w.context().conexao.connected());
  EXPECT_TRUE(fs::exists(desk.buscados() / "grande.txt"));
  const int pedidos = std::stoi(desk.db.scalar("select count(*) from pedido"));
  EXPECT_LT(pedidos, 400);
  // Whole orders only: every order in has its three items.
  EXPECT_EQ(desk.db.scalar("select count(*) from pedido p where 3 <> (select count(*) from "
                           "pedidoitens i where i.numped = p.numped)"),
            "0");
  EXPECT_EQ(desk.mensagens(), std::vector<std::string>{}) << "a stop is no error";
}

TEST(MainWindow, ACloseDuringATicksIniErrorEndsTheProgram) {
  Desk desk;
  semearPedidos(desk.db);
  TfrmForcaVendas& w = desk.abrir();
  ASSERT_TRUE(desk.created);
  desk.iniSincronizador("1", "99999999999");           // minutes beyond a 32-bit integer
  w.abaImportacao()->btnImportacao->setEnabled(false); // the tick only reads the ini
  bool encerrado = false;
  QObject::connect(&w, &TfrmForcaVendas::encerrado, [&] { encerrado = true; });
  fv::gui::testing::setOnMessage([&](const fv::Message&) { w.close(); });
  w.tickImportacao();
  fv::gui::testing::setOnMessage(nullptr);
  EXPECT_EQ(desk.mensagens(), std::vector<std::string>{"Força de Vendas v 1.00.00|'99999999999' "
                                                       "não é um valor inteiro válido"});
  EXPECT_TRUE(encerrado);
  EXPECT_FALSE(w.context().conexao.connected());
}

TEST(MainWindow, HidingRestoringAndEndingThroughTheTray) {
  Desk desk;
  TfrmForcaVendas& w = desk.abrir();
  ASSERT_TRUE(desk.created);
  ASSERT_TRUE(ativa(&w));
  EXPECT_EQ(utf8(w.TrayIcon1->toolTip()), "FORÇA DE VENDAS");
  std::vector<std::string> menu;
  for (QAction* a : w.TrayIcon1->contextMenu()->actions())
    menu.push_back(a->isSeparator() ? "-" : utf8(a->text()));
  EXPECT_EQ(menu, (std::vector<std::string>{"Restaurar", "-", "Encerrar Programa"}));

  // Esc hides (without a notification area, as here, the window only minimises).
  auto escondida = [&] { return !w.isVisible() || w.isMinimized(); };
  QTest::keyClick(&w, Qt::Key_Escape);
  EXPECT_TRUE(QTest::qWaitFor(escondida, 2000));
  w.TrayIcon1->contextMenu()->actions().at(0)->trigger();
  EXPECT_TRUE(QTest::qWaitFor([&] { return !escondida(); }, 2000));
  EXPECT_EQ(utf8(w.btnSair->text()), "Esconder [ESC]");
  EXPECT_EQ(utf8(w.btnSair->toolTip()), "SAIR [ESC]");

  // "Encerrar Programa" closes the window and the connection, and ends the program.
  bool encerrado = false;
  QObject::connect(&w, &TfrmForcaVendas::encerrado, [&] { encerrado = true; });
  w.esconder();
  w.TrayIcon1->contextMenu()->actions().at(2)->trigger();
  EXPECT_TRUE(encerrado);
  EXPECT_FALSE(w.context().conexao.connected());
}

// A long line of the log wraps inside its box: read whole without a sideways scroll.
TEST(MainWindow, LongLogLinesWrapInTheirBox) {
  Desk desk;
  TfrmForcaVendas& w = desk.abrir();
  ASSERT_TRUE(desk.created);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  QPlainTextEdit* memo = w.abaImportacao()->Memo1;
  const std::string longa =
      "Pedido 1021 não impresso: Nenhuma impressora padrão configurada para os documentos; "
      "confira [printing] page_printer em C:\\Zelmor\\Sincronizador\\ForcaVendas\\forcavendas.ini";
  w.context().log(fv::LogLevel::Error, fv::cp1252(longa));
  QApplication::processEvents();
  EXPECT_EQ(memo->horizontalScrollBar()->maximum(), 0);
  const QTextBlock linha = memo->document()->lastBlock();
  EXPECT_NE(linha.text().indexOf(QStringLiteral("forcavendas.ini")), -1);
  EXPECT_GT(linha.layout()->lineCount(), 1);
  // Every line of the block stands inside the box.
  for (int i = 0; i < linha.layout()->lineCount(); ++i)
    EXPECT_LE(linha.layout()->lineAt(i).naturalTextWidth(), memo->viewport()->width());
}
