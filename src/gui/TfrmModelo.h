#pragma once
// TfrmModelo, the base of the secondary windows: its frame (top panel, client panel,
// five-panel status bar), the start-up steps of the review core, the yellow focus
// colour of edits, Enter as Tab, the hint timing, F3 (calculator) and F12 (remote
// support). It blocks only the window it belongs to: the tray keeps answering.
#include "app/AppContext.h"

#include <QDialog>

class QStatusBar;
class QFrame;

namespace fv::gui {

class TfrmModelo : public QDialog {
  Q_OBJECT
public:
  TfrmModelo(AppContext& ctx, QWidget* parent = nullptr);

  QFrame* Panel1; // top panel (height 41)
  QFrame* Panel2; // client panel
  QStatusBar* pstatus;

protected:
  // The base creation steps; false when one failed (its error has been shown): the
  // derived window then skips its own steps and still opens.
  bool iniciarModelo();

  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  // While F12 downloads the window stays open.
  void done(int result) override;

  AppContext& ctx_;

private:
  void focoMudou(QWidget* now);
  void teclaF3();
  void teclaF12();

  bool baixando_ = false; // F12's download is working
};

// Application hints from the first secondary window on: yellow, shown after 100 ms,
// hidden after 7000 ms.
void aplicarDicasDoSistema();

} // namespace fv::gui
