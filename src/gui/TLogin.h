#pragma once
// TLogin: the login that authorises unblocking the current order of "Pedidos
// Processados". Enter moves on, Esc cancels, leaving the password runs the check.
#include "app/AppContext.h"
#include "platform/db/Query.h"
#include "review/LoginRules.h"

#include <QDialog>
#include <functional>
#include <string>

class QLabel;
class QLineEdit;
class QPushButton;

namespace fv::gui {

class ClickableLabel;
class ElidedLabel;

// The order a login unblocks, as the list showed it when the window opened (Windows-1252).
struct PedidoADesbloquear {
  std::string numped;
  std::string externo; // NumPedExt
  std::string cliente;
};

class TLogin : public QDialog {
  Q_OBJECT
public:
  // `pedido`: the order to unblock, taken when the window opens and shown in it; the list
  // may move on meanwhile. The window blocks only its parent: the tray keeps answering.
  TLogin(AppContext& ctx, db::Query& qryLista, PedidoADesbloquear pedido,
         QWidget* parent = nullptr);

  QLineEdit* ValorNome;
  QLineEdit* ValorSenha;
  ClickableLabel* Label1; // the maker's address
  QLabel* Label5;         // the maker's telephone
  ElidedLabel* lblPedido; // the order to unblock: number, external number, customer
  QPushButton* BitBtn1;   // "OK", below the visible area
  QPushButton* BitBtn2;   // "Cancelar", below the visible area

  // The OK button's click.
  void AutorizarDesbloqueio();
  // The window's connection checked before the look-up (false: the database is away).
  std::function<bool()> conexaoPronta;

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
  PedidoADesbloquear pedido_;
  bool fechando_ = false;
  bool autorizando_ = false;
};

} // namespace fv::gui
