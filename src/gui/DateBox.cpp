#include "gui/DateBox.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QValidator>

namespace fv::gui {

namespace {
const QString kFormat = QStringLiteral("dd/MM/yyyy");
}

DateBox::DateBox(QWidget* parent) : QDateEdit(parent) {
  setDisplayFormat(kFormat);
  setCalendarPopup(true);
  // A date picked in the calendar or set by the window puts a date in the box again.
  connect(lineEdit(), &QLineEdit::textChanged, this, &DateBox::conferir);
}

void DateBox::keyPressEvent(QKeyEvent* event) {
  const QString key = event->text();
  const bool digit = key.size() == 1 && key[0].isDigit() &&
                     !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
  if (!digit) {
    const int k = event->key();
    if (!typed_.isEmpty() &&
        (k == Qt::Key_Home || k == Qt::Key_End || k == Qt::Key_Left || k == Qt::Key_Right)) {
      // Moving along digits that make no date yet keeps them.
      QCoreApplication::sendEvent(lineEdit(), event);
      return;
    }
    // Any other key works on the box's date, as the spin box knows it.
    if (!typed_.isEmpty()) mostrarTexto(date().toString(kFormat), lineEdit()->cursorPosition());
    typed_.clear();
    QDateEdit::keyPressEvent(event);
    conferir();
    return;
  }
  QLineEdit* line = lineEdit();
  QString text = typed_.isEmpty() ? line->text() : typed_;
  int pos = line->hasSelectedText() ? line->selectionStart() : line->cursorPosition();
  while (pos < text.size() && !text[pos].isDigit())
    ++pos;
  if (pos >= text.size()) {
    event->accept();
    return;
  }
  text[pos] = key[0];
  ++pos;
  while (pos < text.size() && !text[pos].isDigit())
    ++pos;
  const QDate date = QDate::fromString(text, kFormat);
  if (date.isValid()) {
    typed_.clear();
    setDate(date);
  } else {
    typed_ = text;
  }
  // The box shows what was typed, a date or not yet; the cursor stands on the next digit.
  mostrarTexto(text, pos);
  event->accept();
}

void DateBox::focusOutEvent(QFocusEvent* event) {
  QDateEdit::focusOutEvent(event);
  // Digits that make no date stay as typed, in red, until they are corrected.
  mostrarTexto(typed_.isEmpty() ? date().toString(kFormat) : typed_, 0);
}

void DateBox::mostrarTexto(const QString& text, int cursor) {
  // The spin box's validator would turn "31/02" into "28/02" as it is set.
  QLineEdit* line = lineEdit();
  {
    const QSignalBlocker quiet(line);
    const QValidator* validator = line->validator();
    line->setValidator(nullptr);
    line->setText(text);
    line->setValidator(validator);
    line->setCursorPosition(cursor);
  }
  conferir();
}

void DateBox::conferir() {
  const bool valida = QDate::fromString(lineEdit()->text(), kFormat).isValid();
  if (valida) typed_.clear();
  if (valida == valida_) return;
  valida_ = valida;
  QPalette p = lineEdit()->palette();
  p.setColor(QPalette::Text, valida ? palette().color(QPalette::Text) : QColor(Qt::red));
  lineEdit()->setPalette(p);
  emit validadeMudou(valida);
}

} // namespace fv::gui
