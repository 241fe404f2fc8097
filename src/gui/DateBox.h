#pragma once
// A date picker that takes typed digits as a masked date edit
// ("!99/99/0000"): each digit overwrites the next digit position, skipping the
// separators, so "15102026" fills day, month and year in turn; the calendar drops down.
// Digits that make no date (31/02, 00/13, 29/02 of a common year) stay as typed, in red,
// also when the box is left: nothing is changed without the clerk seeing it, and the box
// says it holds no date until it is corrected.
#include <QDateEdit>

namespace fv::gui {

class DateBox : public QDateEdit {
  Q_OBJECT
public:
  explicit DateBox(QWidget* parent = nullptr);

  // The box shows a date (false: typed digits that make none).
  bool valida() const { return valida_; }

signals:
  void validadeMudou(bool valida);

protected:
  void keyPressEvent(QKeyEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

private:
  // Shows text as typed, even when it is no date (the spin box would mend it).
  void mostrarTexto(const QString& text, int cursor);
  // Validity from the text shown: red and the signal when it changes.
  void conferir();

  // The text being typed when it is not a date ("31/02/2026"); empty when the box shows
  // its date.
  QString typed_;
  bool valida_ = true;
};

} // namespace fv::gui
