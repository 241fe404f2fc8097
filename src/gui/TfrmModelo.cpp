#include "gui/TfrmModelo.h"

#include "gui/MessageBoxes.h"
#include "gui/ProgramFont.h"
#include "gui/ScreenFit.h"
#include "gui/WorkerThread.h"
#include "workstation/BaixarSuporteRemoto.h"
#include "workstation/BaseWindow.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QEventLoop>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProxyStyle>
#include <QShortcut>
#include <QShowEvent>
#include <QStatusBar>
#include <QStyleFactory>
#include <QToolTip>
#include <QVBoxLayout>

namespace fv::gui {

namespace {

constexpr int kLargura = 613;
constexpr int kAltura = 407;
constexpr int kAlturaExtra = 25; // the client area grows after creation

class HintStyle : public QProxyStyle {
public:
  using QProxyStyle::QProxyStyle;
  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* ret) const override {
    if (hint == SH_ToolTip_WakeUpDelay) return 100;
    return QProxyStyle::styleHint(hint, option, widget, ret);
  }
};

// Shows a hint for 7000 ms.
class FilterHint : public QObject {
public:
  using QObject::QObject;
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::ToolTip || !watched->isWidgetType()) return false;
    auto* widget = static_cast<QWidget*>(watched);
    if (widget->toolTip().isEmpty()) return false;
    QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), widget->toolTip(), widget, {},
                       7000);
    return true;
  }
};

bool isEdit(QWidget* w) {
  return qobject_cast<QLineEdit*>(w) || qobject_cast<QAbstractSpinBox*>(w);
}

void colorir(QWidget* edit, const QColor& color) {
  QPalette p = edit->palette();
  p.setColor(QPalette::Base, color);
  edit->setPalette(p);
}

} // namespace

void aplicarDicasDoSistema() {
  static bool aplicado = false;
  if (aplicado) return;
  aplicado = true;
  QPalette p = QToolTip::palette();
  p.setColor(QPalette::ToolTipBase, Qt::yellow);
  p.setColor(QPalette::ToolTipText, Qt::black);
  QToolTip::setPalette(p);
  qApp->setStyle(new HintStyle(QStyleFactory::create(qApp->style()->name())));
  qApp->installEventFilter(new FilterHint(qApp));
}

TfrmModelo::TfrmModelo(AppContext& ctx, QWidget* parent) : QDialog(parent), ctx_(ctx) {
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  setWindowModality(Qt::WindowModal);
  setFont(programFont());
  setFixedSize(kLargura, kAltura);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  Panel1 = new QFrame;
  Panel1->setObjectName(QStringLiteral("Panel1"));
  Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  Panel1->setFixedHeight(41);
  Panel2 = new QFrame;
  Panel2->setObjectName(QStringLiteral("Panel2"));
  Panel2->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  pstatus = new QStatusBar;
  pstatus->setObjectName(QStringLiteral("pstatus"));
  pstatus->setSizeGripEnabled(false);
  for (int width : {80, 150, 250, 200, 100}) {
    auto* panel = new QLabel;
    panel->setFixedWidth(width);
    pstatus->addWidget(panel);
  }
  layout->addWidget(Panel1);
  layout->addWidget(Panel2, 1);
  layout->addWidget(pstatus);

  connect(qApp, &QApplication::focusChanged, this,
          [this](QWidget*, QWidget* now) { focoMudou(now); });
  auto* f3 = new QShortcut(QKeySequence(Qt::Key_F3), this);
  connect(f3, &QShortcut::activated, this, &TfrmModelo::teclaF3);
  auto* f12 = new QShortcut(QKeySequence(Qt::Key_F12), this);
  connect(f12, &QShortcut::activated, this, &TfrmModelo::teclaF12);
}

bool TfrmModelo::iniciarModelo() {
  bool ok = true;
  try {
    workstation::RegistrarUsoTabela(ctx_.settings, ctx_.conexao);
    setFixedSize(width(), height() + kAlturaExtra);
    workstation::LimparPastasTemporarias(ctx_.settings);
  } catch (const std::exception& e) {
    showError(this, e.what());
    ok = false;
  }
  aplicarDicasDoSistema();
  return ok;
}

void TfrmModelo::showEvent(QShowEvent* event) {
  // Enter as Tab on every control of the finished window.
  for (QWidget* child : findChildren<QWidget*>())
    child->installEventFilter(this);
  QDialog::showEvent(event);
  // Centred on the desktop in its final size, not on its owner, and inside it.
  if (!event->spontaneous()) placeOnScreen(this);
}

bool TfrmModelo::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    // The keypad's Enter and Shift+Enter are Enter too; Ctrl and Alt make other keys.
    const auto modifiers = key->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
    if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
        modifiers == Qt::NoModifier) {
      focusNextChild();
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void TfrmModelo::keyPressEvent(QKeyEvent* event) {
  // No cancel button: Esc does not close these windows (the derived window says how).
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

void TfrmModelo::focoMudou(QWidget* now) {
  if (!now || now->window() != this || !isEdit(now)) return;
  for (QWidget* w : findChildren<QWidget*>())
    if (isEdit(w)) colorir(w, w == now ? Qt::yellow : Qt::white);
}

void TfrmModelo::teclaF3() {
  if (auto mensagem = workstation::AbrirCalculadora(ctx_.settings)) showMessage(this, *mensagem);
}

namespace {

// The questions and messages of a thread, shown on the window's thread; the thread waits
// for the answer.
class AskingObserver : public SilentObserver {
public:
  explicit AskingObserver(QWidget* window) : window_(window) {}
  Answer ask(const Message& message) override {
    Answer answer = Answer::Ok;
    QMetaObject::invokeMethod(
        window_, [&] { answer = showMessage(window_, message); }, Qt::BlockingQueuedConnection);
    return answer;
  }

private:
  QWidget* window_;
};

} // namespace

void TfrmModelo::done(int result) {
  if (!baixando_) QDialog::done(result);
}

void TfrmModelo::teclaF12() {
  // The download works on a thread of its own while the windows go on; a second F12
  // meanwhile must not start a second download of the same file.
  if (baixando_) return;
  baixando_ = true;
  AskingObserver ui(this);
  std::exception_ptr erro;
  QEventLoop espera;
  WorkerThread download([&] {
    try {
      workstation::BaixarSuporteRemoto(ctx_.settings, ui);
    } catch (...) {
      erro = std::current_exception();
    }
  });
  connect(&download, &QThread::finished, &espera, &QEventLoop::quit);
  download.start();
  espera.exec();
  download.wait();
  baixando_ = false;
  if (!erro) return;
  try {
    std::rethrow_exception(erro);
  } catch (const std::exception& e) {
    showError(this, e.what());
  }
}

} // namespace fv::gui
