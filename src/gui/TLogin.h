#pragma once
// TLogin: the login that authorises unblocking the current order of "Pedidos
// Processados". Enter moves on, Esc cancels, leaving the password runs the check.
#include "app/AppContext.h"
#include "platform/db/Query.h"
#include "review/LoginRules.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace fv::gui {

class ClickableLabel;

class TLogin : public QDialog {
  Q_OBJECT
public:
  // `numped`: the order to unblock, taken when the window opens; the list may move on
  // meanwhile.
  TLogin(AppContext& ctx, db::Query& qryLista, std::string numped, QWidget* parent = nullptr);

  QLineEdit* ValorNome;
  QLineEdit* ValorSenha;
  ClickableLabel* Label1; // the maker's address
  QLabel* Label5;         // the maker's telephone
  QPushButton* BitBtn1;   // "OK", below the visible area
  QPushButton* BitBtn2;   // "Cancelar", below the visible area

  // The OK button's click.
  void AutorizarDesbloqueio();

public slots:
  void reject() override;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

private:
  void aplicarRegra(QLineEdit* edit, const review::LoginField& regra);

  AppContext& ctx_;
  db::Query& qryLista_;
  std::string numped_;
  bool fechando_ = false;
  bool autorizando_ = false;
};

} // namespace fv::gui
