#pragma once
// A date picker that takes typed digits as a masked date edit
// ("!99/99/0000"): each digit overwrites the next digit position, skipping the
// separators, so "15102026" fills day, month and year in turn; the calendar drops down.
#include <QDateEdit>

namespace fv::gui {

class DateBox : public QDateEdit {
  Q_OBJECT
public:
  explicit DateBox(QWidget* parent = nullptr);

protected:
  void keyPressEvent(QKeyEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

private:
  // The text being typed, which may not be a date yet ("31/02/2026" on the way to
  // "31/03/2026"); empty when the box shows its date.
  QString typed_;
};

} // namespace fv::gui
