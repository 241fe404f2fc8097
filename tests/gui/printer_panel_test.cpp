// The POS printer settings panel: what it shows on a first start and from a file, the
// immediate handlers, activation that saves or fails, and the import timer it holds.
#include "desk.h"
#include "support/SampleOrders.h"

#include "gui/ImportTab.h"
#include "gui/Panel4.h"
#include "gui/RunTimer.h"
#include "gui/SlipPreview.h"
#include "platform/files/IniFile.h"
#include "platform/pos/TagTranslator.h"
#include "printing/TestPrint.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using namespace fvgui;
using fv::gui::Panel4;

namespace {

// Path of the panel's settings file under the desk's drive C; tests write it before the window
// opens and read it back after activation to see what was saved.
fs::path iniFile(const Desk& desk) {
  return desk.driveC() / "Windows/Impressora.ini";
}

// Collects every entry of the combo box in display order as UTF-8, so a whole list can be compared
// against one vector literal.
std::vector<std::string> items(const QComboBox* c) {
  std::vector<std::string> out;
  for (int i = 0; i < c->count(); ++i)
    out.push_back(utf8(c->itemText(i)));
  return out;
}

// The spin edits a test reads, by the key they keep.
std::map<std::string, int> spins(const Panel4& p) {
  // Comparing one map checks all sixteen spin values at once, and a failure names the key that
  // differs.
  return {{"Colunas", p.seColunas->value()},
          {"EspacoEntreLinhas", p.seEspLinhas->value()},
          {"LinhasBuffer", p.seLinhasBuffer->value()},
          {"LinhasPular", p.seLinhasPular->value()},
          {"Barras.Largura", p.seBarrasLargura->value()},
          {"Barras.Altura", p.seBarrasAltura->value()},
          {"QRCode.Tipo", p.seQRCodeTipo->value()},
          {"QRCode.LarguraModulo", p.seQRCodeLarguraModulo->value()},
          {"QRCode.ErrorLevel", p.seQRCodeErrorLevel->value()},
          {"Logo.KC1", p.seLogoKC1->value()},
          {"Logo.KC2", p.seLogoKC2->value()},
          {"Logo.FatorX", p.seLogoFatorX->value()},
          {"Logo.FatorY", p.seLogoFatorY->value()},
          {"Gaveta.Numero", p.seGavetaNum->value()},
          {"Gaveta.TempoOn", p.seGavetaTempoON->value()},
          {"Gaveta.TempoOff", p.seGavetaTempoOFF->value()}};
}

// With no settings file, the panel must start on the device defaults without showing any message
// and without creating the file.
TEST(PrinterPanel, FirstStartShowsTheDeviceDefaultsAndTheLists) {
  Desk desk;
  semearPedidos(desk.db);
  auto& w = desk.abrir();
  Panel4& p = *w.painelImpressora();
  EXPECT_EQ(desk.mensagens(), std::vector<std::string>{});
  EXPECT_FALSE(p.isVisible());
  EXPECT_FALSE(fs::exists(iniFile(desk))); // reading never writes

  EXPECT_EQ(items(p.cbxModelo),
            (std::vector<std::string>{"ppTexto", "ppEscPosEpson", "ppEscBematech", "ppEscDaruma",
                                      "ppEscVox", "ppEscDiebold", "ppEscEpsonP2", "ppCustomPos",
                                      "ppEscPosStar", "ppEscZJiang", "ppEscGPrinter", "ppEscDatecs",
                                      "ppEscSunmi", "ppExterno"}));
  EXPECT_EQ(items(p.cbxPagCodigo), (std::vector<std::string>{"pcNone", "pc437", "pc850", "pc852",
                                                             "pc860", "pcUTF8", "pc1252"}));
  // The port list is checked only when FV_TESTCUPS_QUEUE names a queue; that queue must then be
  // offered with a "RAW:" prefix.
  if (const char* queue = std::getenv("FV_TESTCUPS_QUEUE")) {
    auto ports = items(p.cbxPorta);
    EXPECT_NE(std::find(ports.begin(), ports.end(), std::string("RAW:") + queue), ports.end());
  }

  EXPECT_EQ(utf8(p.cbxModelo->currentText()), "ppEscPosEpson");
  // A first start selects no port, so the port box is empty.
  EXPECT_EQ(utf8(p.cbxPorta->currentText()), "");
  EXPECT_EQ(utf8(p.cbxPagCodigo->currentText()), "pc850");
  EXPECT_EQ(utf8(p.edLog->text()), "");
  EXPECT_TRUE(p.cbCortarPapel->isChecked() && p.cbTraduzirTags->isChecked());
  EXPECT_FALSE(p.cbControlePorta->isChecked() || p.cbIgnorarTags->isChecked() ||
               p.cbHRI->isChecked() || p.cbGavetaSinalInvertido->isChecked());
  EXPECT_EQ(spins(p), (std::map<std::string, int>{{"Colunas", 48},
                                                  {"EspacoEntreLinhas", 0},
                                                  {"LinhasBuffer", 0},
                                                  {"LinhasPular", 0},
                                                  {"Barras.Largura", 0},
                                                  {"Barras.Altura", 0},
                                                  {"QRCode.Tipo", 2},
                                                  {"QRCode.LarguraModulo", 4},
                                                  {"QRCode.ErrorLevel", 0},
                                                  {"Logo.KC1", 32},
                                                  {"Logo.KC2", 32},
                                                  {"Logo.FatorX", 1},
                                                  {"Logo.FatorY", 1},
                                                  {"Gaveta.Numero", 1},
                                                  {"Gaveta.TempoOn", 50},
                                                  {"Gaveta.TempoOff", 200}}));
  EXPECT_EQ(utf8(p.bAtivar->text()), "Ativar");
  // The serial settings button stays hidden while the port is empty; the next test shows it
  // appearing for COM2 and hiding again for a TCP port.
  EXPECT_FALSE(p.btSerial->isVisibleTo(&p));
  EXPECT_EQ(utf8(p.cbTraduzirTags->toolTip()), "Traduz as Tags de Formatação e Cod.Barras");
  EXPECT_EQ(utf8(p.cbIgnorarTags->toolTip()), "Não processa as Tags, imprime-as como texto normal");
  EXPECT_EQ(utf8(p.cbxPagCodigo->toolTip()), "Pagina de código usada pela Impressora POS");
  EXPECT_EQ(utf8(p.Panel5->text()), "CONFIGURAÇÕES DA IMPRESSORA");

  // The import tab's button opens it over the middle of the window.
  w.abaImportacao()->AdvGlowButton3->click();
  EXPECT_EQ(desk.mensagens(), std::vector<std::string>{});
  EXPECT_TRUE(p.isVisible());
  // The panel is centred in an 827 by 679 area: x = 413 - 392 = 21 and y = 339 - 144 = 195, using
  // integer halves, at a size of 784 by 288.
  EXPECT_EQ(p.geometry(), QRect(827 / 2 - 784 / 2, 679 / 2 - 288 / 2, 784, 288));
}

// Out-of-range values in the file are brought into the spins' ranges when the panel loads, and the
// loaded model, port, code page and check boxes reach the device.
TEST(PrinterPanel, FileValuesClampedAndHandedToTheDevice) {
  Desk desk;
  semearPedidos(desk.db);
  fvtest::writeFile(iniFile(desk), "[PosPrinter]\r\nModelo=4\r\nPorta=COM2\r\nColunas=2000\r\n"
                                   "CortarPapel=0\r\nIgnorarTags=1\r\nArqLog=pos.log\r\n"
                                   "PaginaDeCodigo=9\r\n[Logo]\r\nFatorX=9\r\nFatorY=0\r\n"
                                   "[Gaveta]\r\nTempoOn=10\r\nSinalInvertido=1\r\n");
  auto& w = desk.abrir();
  Panel4& p = *w.painelImpressora();
  fv::pos::PosPrinter& device = w.context().posPrinter;
  // Colunas=2000 comes out as 999, FatorX=9 as 4, FatorY=0 as 1, and TempoOn=10 as 50.
  EXPECT_EQ(p.seColunas->value(), 999);
  EXPECT_EQ(p.seLogoFatorX->value(), 4);
  EXPECT_EQ(p.seLogoFatorY->value(), 1);
  EXPECT_EQ(p.seGavetaTempoON->value(), 50);
  EXPECT_EQ(utf8(p.cbxPagCodigo->currentText()), "pc1252");
  // Modelo=4 selects the fifth entry of the model list, ppEscVox.
  EXPECT_EQ(utf8(p.cbxModelo->currentText()), "ppEscVox");
  EXPECT_EQ(utf8(p.edLog->text()), "pos.log");
  EXPECT_EQ(utf8(p.cbxPorta->currentText()), "COM2");
  EXPECT_TRUE(p.btSerial->isVisibleTo(&p));
  // Port and check boxes reach the device at once; the spin edits wait for "Ativar".
  EXPECT_EQ(device.porta(), "COM2");
  EXPECT_FALSE(device.config.CortaPapel);
  EXPECT_TRUE(device.config.IgnorarTags);
  EXPECT_TRUE(device.config.gaveta.SinalInvertido);
  // The device keeps the default 48 columns even though the spin shows 999, because spin values
  // are applied only on activation.
  EXPECT_EQ(device.config.ColunasFonteNormal, 48);

  // The immediate handlers: a box, the model, a port typed in, a port refused.
  clicar(p.cbHRI);
  EXPECT_TRUE(device.config.barras.MostrarCodigo);
  // Index 8 of the model list is ppEscPosStar, and the model handler sets it on the device at
  // once.
  p.cbxModelo->setCurrentIndex(8);
  EXPECT_EQ(device.config.modelo, fv::pos::Modelo::ppEscPosStar);
  p.cbxPorta->setEditText(QStringLiteral("TCP:10.0.0.9"));
  emit p.cbxPorta->lineEdit()->editingFinished();
  EXPECT_EQ(device.porta(), "TCP:10.0.0.9");
  EXPECT_FALSE(p.btSerial->isVisibleTo(&p));
  // Port 99999 is outside the TCP port range, so the panel refuses it: the box goes back to the
  // last accepted port and exactly one message is shown.
  p.cbxPorta->setEditText(QStringLiteral("TCP:host:99999"));
  emit p.cbxPorta->lineEdit()->editingFinished();
  EXPECT_EQ(utf8(p.cbxPorta->currentText()), "TCP:10.0.0.9");
  EXPECT_EQ(desk.mensagens().size(), 1u);
}

// An activation that cannot open the port must leave the button on "Ativar", re-enable the window,
// keep the device inactive and leave the settings file byte for byte as it was.
TEST(PrinterPanel, ActivationSavesEveryKeyAndAFailureSavesNothing) {
  Desk desk;
  semearPedidos(desk.db);
  fvtest::writeFile(iniFile(desk), "[PosPrinter]\r\nColunas=42\r\n");
  const std::string before = fvtest::readFile(iniFile(desk));
  auto& w = desk.abrir();
  Panel4& p = *w.painelImpressora();
  fv::pos::PosPrinter& device = w.context().posPrinter;

  p.cbxPorta->setEditText(QStringLiteral("/nonexistent-folder/lp0"));
  p.bAtivar->click();
  EXPECT_EQ(desk.mensagens().size(), 1u);
  EXPECT_EQ(utf8(p.bAtivar->text()), "Ativar");
  EXPECT_TRUE(w.isEnabled());
  EXPECT_FALSE(device.ativo());
  EXPECT_EQ(fvtest::readFile(iniFile(desk)), before);

  // A plain file in the desk's temporary folder opens as a port, so activation succeeds and later
  // tests can read what was written to it.
  const std::string lp0 = (desk.tmp / "lp0").string();
  p.cbxPorta->setEditText(QString::fromStdString(lp0));
  p.seGavetaTempoON->setValue(120);
  p.seGavetaTempoOFF->setValue(240);
  p.seColunas->setValue(40);
  p.bAtivar->click();
  EXPECT_EQ(desk.mensagens(), std::vector<std::string>{});
  EXPECT_EQ(utf8(p.bAtivar->text()), "Desativar");
  EXPECT_TRUE(w.isEnabled());
  EXPECT_TRUE(device.ativo());
  // While the device is active the serial button is disabled, and deactivating enables it again.
  EXPECT_FALSE(p.btSerial->isEnabled());
  EXPECT_EQ(device.config.ColunasFonteNormal, 40);
  fv::files::IniFile ini(iniFile(desk));
  EXPECT_EQ(ini.value("PosPrinter", "Porta"), lp0);
  EXPECT_EQ(ini.value("PosPrinter", "Colunas"), "40");
  EXPECT_EQ(ini.value("Gaveta", "TempoOn"), "120");
  EXPECT_EQ(ini.value("Gaveta", "TempoOff"), "240");

  // This snapshot shows that deactivating writes nothing, even after a spin value has changed.
  const std::string saved = fvtest::readFile(iniFile(desk));
  p.seColunas->setValue(30);
  p.bAtivar->click(); // deactivates, saves nothing
  EXPECT_EQ(utf8(p.bAtivar->text()), "Ativar");
  EXPECT_TRUE(p.btSerial->isEnabled());
  EXPECT_FALSE(device.ativo());
  EXPECT_EQ(fvtest::readFile(iniFile(desk)), saved);
}

// Activation disables the window while the port opens and enables it again afterwards.
TEST(PrinterPanel, WindowDisabledWhileThePortOpens) {
  Desk desk;
  semearPedidos(desk.db);
  auto& w = desk.abrir();
  Panel4& p = *w.painelImpressora();
  // Opening a FIFO for writing waits for its reader: the activation is held there while
  // the printer's side looks at the window.
  const std::string fifo = (desk.tmp / "fifo").string();
  // A named pipe makes the open for writing block until a reader opens it, so the click stays
  // inside the activation.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  p.cbxPorta->setEditText(QString::fromStdString(fifo));
  std::atomic<int> enabledMeanwhile{-1};
  // The helper thread waits 300 ms, which lets the click reach the blocking open, then samples
  // whether the window is enabled and opens the pipe for reading, which releases the writer.
  std::thread printer([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    enabledMeanwhile = w.isEnabled() ? 1 : 0;
    ::close(::open(fifo.c_str(), O_RDONLY));
  });
  p.bAtivar->click();
  printer.join();
  // A value of 0 means the window was disabled during the open; -1 would mean the thread never
  // took its sample.
  EXPECT_EQ(enabledMeanwhile, 0);
  EXPECT_TRUE(w.isEnabled());
  EXPECT_EQ(utf8(p.bAtivar->text()), "Desativar");
}

TEST(PrinterPanel, OpenPanelHoldsTheImportTimer) {
  Desk desk;
  semearPedidos(desk.db);
  // Timers are started so the import timer is running before the panel opens.
  auto& w = desk.abrir(/*timers=*/true);
  Panel4& p = *w.painelImpressora();
  ASSERT_TRUE(w.TimerImportacao->enabled());
  // Opening the panel stops the timer, and closing it with AdvGlowButton2 starts it again.
  w.abaImportacao()->AdvGlowButton3->click();
  EXPECT_FALSE(w.TimerImportacao->enabled());
  p.AdvGlowButton2->click();
  EXPECT_FALSE(p.isVisible());
  EXPECT_TRUE(w.TimerImportacao->enabled());

  // Closing starts it even when it was off before the panel opened.
  w.TimerImportacao->setEnabled(false);
  w.abaImportacao()->AdvGlowButton3->click();
  p.AdvGlowButton2->click();
  EXPECT_TRUE(w.TimerImportacao->enabled());
}

TEST(PrinterPanel, PreviewOfTheSelectedOrderOrTheSampleAndTheTestPrint) {
  Desk desk;
  semearPedidos(desk.db);
  auto& w = desk.abrir();
  Panel4& p = *w.painelImpressora();
  p.seColunas->setValue(40);

  std::string pedido;
  // The order lookup is replaced by a lambda returning the local string, so an empty string means
  // that no order is selected.
  p.pedidoSelecionado = [&] { return pedido; };
  std::vector<std::string> amostra = p.linhasVisualizacao(); // no order: the test page
  EXPECT_TRUE(std::find(amostra.begin(), amostra.end(),
                        "1234567890123456789012345678901234567890") != amostra.end());
  // The lowest order number gets one item, so the preview switches from the test page to that
  // order's slip.
  pedido = desk.db.scalar("select min(numped) from pedido");
  desk.db.run("INSERT INTO cadprod (codprod, descricao, und) VALUES (4242, 'ALFAFA', 'KG');\n"
              "INSERT INTO pedidoitens (coditem, numped, codprod, qt, punit, vlliq) VALUES (1, " +
              pedido + ", 4242, 2, 3.5, 7);");
  std::vector<std::string> comanda = p.linhasVisualizacao();
  ASSERT_GT(comanda.size(), 4u);
  // The fourth line carries the order number inside Code 39 tags, which become a barcode line when
  // the slip is drawn.
  EXPECT_EQ(comanda[3], "<code39>" + pedido + "</code39>");
  // A dash rule spans exactly the 40 columns.
  EXPECT_TRUE(std::find(comanda.begin(), comanda.end(), std::string(40, '-')) != comanda.end());

  // The window draws it on a strip as wide as the columns, bars and cut included.
  bool shown = false;
  // The handler runs when the slip preview opens modally; rejecting it closes the dialog so that
  // the click returns.
  onModal<fv::gui::SlipPreview>([&](fv::gui::SlipPreview* preview) {
    shown = true;
    fv::gui::SlipPaper* papel = preview->papel;
    EXPECT_EQ(papel->colunas(), 40);
    EXPECT_GE(papel->width(), 40 * papel->larguraColuna());
    const auto& linhas = papel->linhas();
    EXPECT_EQ(linhas.at(1).align, fv::pos::Align::Center); // COMANDA DE CONFERENCIA
    EXPECT_TRUE(linhas.at(1).runs.at(0).bold && linhas.at(1).runs.at(0).wide);
    EXPECT_EQ(linhas.at(2).runs.at(0).text, "IA"); // 44 columns wrap at 40
    EXPECT_EQ(linhas.at(3).kind, fv::pos::PrintedLine::Kind::Barcode);
    EXPECT_EQ(linhas.back().kind, fv::pos::PrintedLine::Kind::FullCut);
    // A grab that is not null shows that the strip actually paints.
    EXPECT_FALSE(papel->grab().isNull());
    preview->reject();
  });
  p.btVisualizar->click();
  EXPECT_TRUE(shown);

  // The test page goes to the printer, which it activates first.
  const std::string lp0 = (desk.tmp / "lp0").string();
  p.cbxPorta->setEditText(QString::fromStdString(lp0));
  p.btImprimirTeste->click();
  EXPECT_EQ(desk.mensagens(), std::vector<std::string>{});
  EXPECT_EQ(utf8(p.bAtivar->text()), "Desativar");
  const fv::pos::PosConfig& c = w.context().posPrinter.config;
  const std::string bytes = fvtest::readFile(lp0);
  // The file must equal the test lines passed through the tag translator with the device's current
  // configuration, so the panel adds nothing of its own to the job.
  EXPECT_EQ(bytes, fv::pos::translateJob(fv::printing::testPrintLines(c), c));
  EXPECT_NE(bytes.find("\x87"), std::string::npos); // ç in code page 850
  EXPECT_NE(bytes.find("\x1Dk\x45\x08"
                       "FV-12345"),
            std::string::npos); // GS k 69 n: Code 39
}

TEST(PrinterPanel, Code39BarsAndSpaces) {
  // Bars and spaces, 1 for a wide one: "*0*" with a narrow gap between characters.
  auto elements = [](const std::string& wides) {
    std::vector<bool> out;
    for (char c : wides)
      out.push_back(c == '1');
    return out;
  };
  // Each character uses nine elements and is separated from the next by one narrow gap, so start,
  // data and stop make 9 + 1 + 9 + 1 + 9 = 29 elements.
  const std::vector<bool> expected = elements("010010100"
                                              "0"
                                              "000110100"
                                              "0"
                                              "010010100");
  EXPECT_EQ(fv::gui::code39Elements("0"), expected);
  EXPECT_EQ(fv::gui::code39Elements("0#"), expected); // what Code 39 lacks is skipped
}

} // namespace

// An import that prints slips takes the panel's printer with it to its thread: the panel
// cannot touch the device meanwhile, and gets it back, still active, when the run has ended.
TEST(PrinterPanel, AnImportPrintsItsSlipsOnThePanelsPrinterAndGivesItBack) {
  Desk desk;
  // Four sample customers are seeded, and the order file below brings in two orders.
  semearAmostras(desk.db, 4);
  desk.iniSincronizador("60", "60");
  // The program settings turn on printing, so the import prints a slip for each order it brings
  // in.
  fvtest::writeFile(desk.driveC() / "Quelbra/ForcaVenda.ini", "[CONFIGURACAO]\r\nImprime=1\r\n");
  auto& w = desk.abrir();
  ASSERT_TRUE(desk.created);
  Panel4& p = *w.painelImpressora();
  const std::string lp0 = (desk.tmp / "lp0").string();
  p.cbxPorta->setEditText(QString::fromStdString(lp0));
  // The device is activated on the panel before the run starts, because the run takes the device
  // that is already open.
  p.bAtivar->click();
  ASSERT_TRUE(w.context().posPrinter.ativo());

  fvtest::writeFile(desk.buscados() / "pedido.txt", fvtest::sampleOrderFile(85001, 2));
  w.btnImportacaoClick();
  // The configuration group is disabled as soon as the run starts and holds the device.
  EXPECT_FALSE(p.gbConfiguracao->isEnabled()) << "the device is with the run";
  // This waits for the run to end before the database and the port file are read.
  ASSERT_TRUE(desk.aguardar());
  EXPECT_EQ(desk.db.scalar("select count(*) from pedido"), "2");
  const std::string slips = fvtest::readFile(lp0);
  // Each imported order must leave its own slip line in the port file, and the whole file is
  // printed if one is missing.
  for (const char* pedido : {"PEDIDO......: 0001", "PEDIDO......: 0002"})
    EXPECT_NE(slips.find(pedido), std::string::npos) << slips;
  // Once the run ends, the panel gets the device back still active, its controls enabled and its
  // button still on "Desativar".
  EXPECT_TRUE(p.gbConfiguracao->isEnabled());
  EXPECT_TRUE(w.context().posPrinter.ativo());
  EXPECT_EQ(utf8(p.bAtivar->text()), "Desativar");
  EXPECT_EQ(desk.mensagens(), std::vector<std::string>{});
}
