#pragma once
// Panel4, "CONFIGURAÇÕES DA IMPRESSORA": the POS printer's settings over the main window.
// Its lists are filled and Impressora.ini read when the window is created; a control's
// change reaches the device at once for the model, port, code page and check boxes; the
// rest only through "Ativar", which also saves the file. While it
// is open the import timer is stopped.
#include "app/AppContext.h"
#include "printing/SlipPrinter.h"

#include <QFrame>
#include <functional>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QToolButton;

namespace fv::gui {

class RunTimer;

class Panel4 : public QFrame {
  Q_OBJECT
public:
  Panel4(AppContext& ctx, RunTimer* importTimer, QWidget* window);

  // Model and code-page names, then the serial ports and the CUPS queues.
  void preencherListas();
  // Impressora.ini into the controls; a port this machine refuses is said in a box.
  void LerConfigImpressora();
  // The controls as the settings file keeps them.
  printing::PosSettings valores() const;

  void mostrar(); // AdvGlowButton3: centred over the window, import timer stopped
  void fechar();  // "X": hidden, import timer started
  void AtivarImpressora();
  // "Visualizar": the slip of the selected order (a sample page without one), laid out
  // with the panel's values, in a window.
  void visualizar();
  std::vector<std::string> linhasVisualizacao();
  // "Imprimir Teste": the test page on the printer, activating it first when needed.
  void imprimirTeste();

  // While a run prints with the POS printer the panel cannot change or use it: its groups
  // are off, and show the device as it comes back.
  void dispositivoEmUso(bool emUso);

  // The numped of the order selected in the order list; empty when none.
  std::function<std::string()> pedidoSelecionado;
  // The window's connection checked before a look-up (false: the database is away).
  std::function<bool()> conexaoPronta;

  QLabel* Panel5;
  QPushButton* AdvGlowButton2;
  QGroupBox* gbConfiguracao;
  QComboBox* cbxModelo;
  QComboBox* cbxPorta;
  QToolButton* btSerial;
  QSpinBox* seColunas;
  QSpinBox* seEspLinhas;
  QSpinBox* seLinhasBuffer;
  QSpinBox* seLinhasPular;
  QCheckBox* cbControlePorta;
  QCheckBox* cbCortarPapel;
  QCheckBox* cbTraduzirTags;
  QCheckBox* cbIgnorarTags;
  QLineEdit* edLog;
  QToolButton* btLog;
  QComboBox* cbxPagCodigo;
  QPushButton* bAtivar;
  QPushButton* btVisualizar;
  QPushButton* btImprimirTeste;
  QSpinBox* seBarrasLargura;
  QSpinBox* seBarrasAltura;
  QCheckBox* cbHRI;
  QSpinBox* seQRCodeTipo;
  QSpinBox* seQRCodeLarguraModulo;
  QSpinBox* seQRCodeErrorLevel;
  QSpinBox* seLogoKC1;
  QSpinBox* seLogoKC2;
  QSpinBox* seLogoFatorX;
  QSpinBox* seLogoFatorY;
  QSpinBox* seGavetaNum;
  QSpinBox* seGavetaTempoON;
  QSpinBox* seGavetaTempoOFF;
  QCheckBox* cbGavetaSinalInvertido;

private:
  QWidget* buildConfiguracao();
  QWidget* buildSideGroups();
  void mostrarValores(const printing::PosSettings& s);
  void connectHandlers();
  void portaAlterada();
  void modeloAlterado(int index);
  void paginaAlterada(int index);
  // Caption and btSerial as the device now stands; with its model and port.
  void mostrarEstado();
  void mostrarModeloEPorta();
  // The device's settings as the panel's values would make them.
  pos::PosConfig configuracaoDoPainel() const;

  AppContext& ctx_;
  RunTimer* importTimer_;
  printing::SlipPrinter printer_;
};

} // namespace fv::gui
