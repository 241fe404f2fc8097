#include "gui/DateBox.h"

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
}

void DateBox::keyPressEvent(QKeyEvent* event) {
  const QString key = event->text();
  const bool digit = key.size() == 1 && key[0].isDigit() &&
                     !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
  if (!digit) {
    typed_.clear();
    QDateEdit::keyPressEvent(event);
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
  // The spin box's validator would turn "31/02" into "28/02" as it is set.
  const QSignalBlocker quiet(line);
  const QValidator* validator = line->validator();
  line->setValidator(nullptr);
  line->setText(text);
  line->setValidator(validator);
  line->setCursorPosition(pos);
  event->accept();
}

void DateBox::focusOutEvent(QFocusEvent* event) {
  // Digits that never made a date give way to the last date.
  typed_.clear();
  QDateEdit::focusOutEvent(event);
  lineEdit()->setText(date().toString(kFormat));
}

} // namespace fv::gui
