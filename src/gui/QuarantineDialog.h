#pragma once
// "ARQUIVOS COM ERRO": the order files in quarantine, each with its error, and the button
// that sends them all back to the import folder for the next import.
#include "app/AppContext.h"

#include <QDialog>

class QPushButton;
class QTableWidget;

namespace fv::gui {

class QuarantineDialog : public QDialog {
  Q_OBJECT
public:
  QuarantineDialog(AppContext& ctx, QWidget* parent = nullptr);

  QTableWidget* lista;
  QPushButton* btnReenviar; // "REENVIAR TODOS"
  QPushButton* btnFechar;

  // How many files the last "REENVIAR TODOS" sent back.
  int reenviados() const { return reenviados_; }

private:
  void carregar();
  void reenviar();

  AppContext& ctx_;
  int reenviados_ = 0;
};

} // namespace fv::gui
