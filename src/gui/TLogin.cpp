#include "gui/TLogin.h"

#include "gui/MessageBoxes.h"
#include "gui/QtText.h"
#include "gui/ScreenFit.h"
#include "gui/Widgets.h"
#include "platform/system/Process.h"
#include "review/LoginRules.h"
#include "review/Unblocking.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>

namespace fv::gui {

namespace {

constexpr int kLargura = 391;
constexpr int kFaixaPedido = 20; // the strip that names the order
constexpr int kAltura = 172 + kFaixaPedido;

QLabel* whiteLabel(QWidget* parent, const QString& text, bool bold, int x, int y, int w = 0) {
  auto* label = new QLabel(text, parent);
  label->setStyleSheet(QStringLiteral("color:white;background:transparent;%1")
                           .arg(bold ? QStringLiteral("font-weight:bold") : QString()));
  if (w > 0)
    label->setGeometry(x, y, w, label->sizeHint().height());
  else
    label->move(x, y);
  return label;
}

QLineEdit* campo(QWidget* parent, const review::LoginField& c, int x, int y) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(QLatin1String(c.nome));
  edit->setMaxLength(static_cast<int>(c.maximo));
  edit->setToolTip(QString::fromUtf8(c.dica));
  if (c.oculto) edit->setEchoMode(QLineEdit::Password);
  edit->setGeometry(x, y, 150, 21);
  edit->setStyleSheet(QStringLiteral("background:white;color:black"));
  return edit;
}

} // namespace

TLogin::TLogin(AppContext& ctx, db::Query& qryLista, PedidoADesbloquear pedido, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), ctx_(ctx),
      qryLista_(qryLista), pedido_(std::move(pedido)) {
  setWindowModality(Qt::WindowModal);
  const QString qual =
      QStringLiteral("PEDIDO %1").arg(fromCp1252(pedido_.numped)) +
      (pedido_.externo.empty() ? QString()
                               : QStringLiteral(" - EXTERNO %1").arg(fromCp1252(pedido_.externo))) +
      (pedido_.cliente.empty() ? QString() : QStringLiteral(" - ") + fromCp1252(pedido_.cliente));
  setWindowTitle(QString::fromUtf8(review::kTituloLogin) + QStringLiteral(" - ") + qual);
  setFixedSize(kLargura, kAltura);
  setWindowOpacity(220.0 / 255.0);

  auto* lfuncao = whiteLabel(this, QString::fromUtf8(review::kLoginFuncao), true, 0, 8, kLargura);
  lfuncao->setAlignment(Qt::AlignHCenter);
  whiteLabel(this, QString::fromUtf8(review::kLoginSistema), true, 20, 36);
  whiteLabel(this, QString::fromUtf8(review::kLoginUsuario), false, 140, 64);
  whiteLabel(this, QString::fromUtf8(review::kLoginSenha), false, 140, 94);
  ValorNome = campo(this, review::kValorNome, 200, 60);
  ValorSenha = campo(this, review::kValorSenha, 200, 90);
  whiteLabel(this, QString::fromUtf8(review::kLoginSistemas), false, 20, 56);
  lblPedido = new ElidedLabel(this);
  lblPedido->setObjectName(QStringLiteral("lblPedido"));
  lblPedido->setStyleSheet(QStringLiteral("color:yellow;background:transparent;font-weight:bold"));
  lblPedido->ensurePolished();
  lblPedido->setGeometry(10, 118, kLargura - 20, lblPedido->fontMetrics().height());
  lblPedido->setFullText(qual);

  Label1 = new ClickableLabel(QString::fromStdString(ctx.settings.makerAddress), this);
  Label1->setObjectName(QStringLiteral("Label1"));
  Label1->setGeometry(10, 128 + kFaixaPedido, 250, Label1->sizeHint().height());
  Label1->setCursor(Qt::PointingHandCursor);
  Label1->setAttribute(Qt::WA_Hover);
  Label1->setStyleSheet(QStringLiteral("QLabel{color:white;background:transparent}"
                                       "QLabel:hover{color:blue;text-decoration:underline}"));
  Label5 = whiteLabel(this, QString::fromStdString(ctx.settings.makerPhone), false, 10,
                      148 + kFaixaPedido, 250);
  Label5->setObjectName(QStringLiteral("Label5"));
  connect(Label1, &ClickableLabel::clicked, this, [this] {
    if (!ctx_.settings.makerAddress.empty()) sys::openWithDesktop(ctx_.settings.makerAddress);
  });

  // Present for the keyboard (Enter confirms), out of sight.
  BitBtn1 = new QPushButton(QStringLiteral("OK"), this);
  BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
  BitBtn1->setGeometry(200, kAltura + 10, 75, 25);
  BitBtn1->setAutoDefault(false);
  BitBtn2 = new QPushButton(QStringLiteral("Cancelar"), this);
  BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
  BitBtn2->setGeometry(280, kAltura + 10, 75, 25);
  BitBtn2->setAutoDefault(false);
  connect(BitBtn1, &QPushButton::clicked, this, &TLogin::AutorizarDesbloqueio);
  connect(BitBtn2, &QPushButton::clicked, this, &TLogin::reject);
  setTabOrder(ValorNome, ValorSenha);
  setTabOrder(ValorSenha, BitBtn1);
  setTabOrder(BitBtn1, BitBtn2);

  connect(ValorNome, &QLineEdit::textEdited, this,
          [this] { aplicarRegra(ValorNome, review::kValorNome); });
  connect(ValorSenha, &QLineEdit::textEdited, this,
          [this] { aplicarRegra(ValorSenha, review::kValorSenha); });
  for (QWidget* w : {static_cast<QWidget*>(ValorNome), static_cast<QWidget*>(ValorSenha),
                     static_cast<QWidget*>(BitBtn1), static_cast<QWidget*>(BitBtn2)})
    w->installEventFilter(this);

  placeOnScreen(this);
}

void TLogin::aplicarRegra(QLineEdit* edit, const review::LoginField& regra) {
  QString text = fromCp1252(review::typedText(regra, toCp1252(edit->text())));
  if (text != edit->text()) {
    int cursor = edit->cursorPosition();
    edit->setText(text);
    edit->setCursorPosition(std::min(cursor, static_cast<int>(text.size())));
  }
}

void TLogin::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  ValorNome->setFocus(Qt::ActiveWindowFocusReason);
}

void TLogin::paintEvent(QPaintEvent*) {
  // The picture behind the controls: navy shading.
  QPainter p(this);
  QLinearGradient g(0, 0, 0, height());
  g.setColorAt(0, QColor(0, 0, 128));
  g.setColorAt(1, QColor(0, 0, 60));
  p.fillRect(rect(), g);
  p.setPen(QColor(255, 255, 255, 90));
  p.drawLine(10, 30, width() - 10, 30);
}

void TLogin::reject() {
  fechando_ = true;
  QDialog::reject();
}

bool TLogin::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
  case QEvent::KeyPress: {
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
      focusNextChild(); // the key itself is dropped
      return true;
    }
    if (key->key() == Qt::Key_Escape) {
      reject();
      return true;
    }
    break;
  }
  case QEvent::FocusIn:
    if (watched == ValorNome || watched == ValorSenha)
      static_cast<QWidget*>(watched)->setStyleSheet(
          QStringLiteral("background:yellow;color:black"));
    break;
  case QEvent::FocusOut: {
    if (watched != ValorNome && watched != ValorSenha) break;
    static_cast<QWidget*>(watched)->setStyleSheet(QStringLiteral("background:white;color:black"));
    auto reason = static_cast<QFocusEvent*>(event)->reason();
    // Leaving the password for another control of this window runs the check; a message
    // box or another window taking the focus does not.
    if (watched == ValorSenha && !fechando_ && reason != Qt::ActiveWindowFocusReason &&
        reason != Qt::PopupFocusReason)
      QMetaObject::invokeMethod(this, &TLogin::AutorizarDesbloqueio, Qt::QueuedConnection);
    break;
  }
  default:
    break;
  }
  return QDialog::eventFilter(watched, event);
}

void TLogin::AutorizarDesbloqueio() {
  if (fechando_ || autorizando_) return;
  autorizando_ = true;
  struct Fim {
    bool& flag;
    ~Fim() { flag = false; }
  } fim{autorizando_};
  review::Authorization a;
  if (conexaoPronta && !conexaoPronta()) {
    showDatabaseAway(this);
    return; // the window stays open
  }
  try {
    a = review::AutorizarDesbloqueio(ctx_.conexao, ctx_.settings, qryLista_, pedido_.numped,
                                     toCp1252(ValorNome->text()), toCp1252(ValorSenha->text()));
  } catch (const std::exception& e) {
    showError(this, e.what()); // the window stays open
    return;
  }
  if (a.mensagem) showMessage(this, *a.mensagem);
  switch (a.resultado) {
  case review::LoginResult::Recusado:
    ValorSenha->clear();
    ValorNome->setFocus(Qt::OtherFocusReason);
    break;
  case review::LoginResult::NaoAutorizado:
    fechando_ = true;
    QDialog::reject();
    break;
  case review::LoginResult::Autorizado:
    fechando_ = true;
    accept();
    break;
  }
}

} // namespace fv::gui
