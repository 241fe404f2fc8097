#pragma once
// The "Importação" tab: the export check boxes and "Exportar", "Importar" with its
// options, the run labels, the pending and processed file panels, the import log, the
// imported orders and the print options.
#include "export/ExportBoxes.h"

#include <QWidget>
#include <utility>
#include <vector>

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace fv::gui {

class ImportTab : public QWidget {
  Q_OBJECT
public:
  explicit ImportTab(QWidget* parent = nullptr);

  // The boxes of the checked record types.
  ExportSelection selecaoExportacao() const;
  QCheckBox* caixa(const char* tag) const;

  std::vector<std::pair<const ExportBox*, QCheckBox*>> caixas; // screen order
  QPushButton* btnExportacao;
  QLabel* Label16; // export run state (red, bold)

  QPushButton* btnImportacao;
  QCheckBox* chkAuditoria;
  QLabel* Label15;
  QLabel* Label17;
  QLabel* Label18;
  QLabel* Label19;
  QLabel* Label50;
  QPlainTextEdit* memLista; // "ARQUIVOS PENDENTES"
  QPlainTextEdit* Memo4;    // "ARQUIVOS PROCESSADOS"
  QPlainTextEdit* Memo1;    // the import log
  QPlainTextEdit* Memo3;    // "Pedidos Importados:"
  // "ÚLTIMA IMPORTAÇÃO COM ERRO: …" until an import succeeds; hidden meanwhile.
  QLabel* lblUltimoErro;
  QPushButton* btnQuarentena; // "ARQUIVOS COM ERRO": the quarantined files

  QCheckBox* cbImprimir;
  QCheckBox* cbTipoImpressora;
  QPushButton* AdvGlowButton3; // "CONFIGURAÇÃO IMPRESSORA"

private:
  QWidget* buildExport();
  QWidget* buildImport();
};

} // namespace fv::gui
