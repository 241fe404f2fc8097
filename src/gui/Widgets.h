#pragma once
// Small widgets the forms need and Qt lacks as such.
#include <QComboBox>
#include <QLabel>
#include <QScrollArea>

namespace fv::gui {

// A label that reacts to a click (Label10, Label11, the maker's address).
class ClickableLabel : public QLabel {
  Q_OBJECT
public:
  using QLabel::QLabel;

signals:
  void clicked();

protected:
  void mouseReleaseEvent(QMouseEvent* event) override;
};

// A drop-down that says when its open list closes (the lookup combo's close-up), after
// the picked item has become current; hiding the drop-down itself says nothing.
class CloseUpComboBox : public QComboBox {
  Q_OBJECT
public:
  using QComboBox::QComboBox;
  void hidePopup() override;

signals:
  void closedUp();
};

// A label whose text, when wider than the label, ends in "…" and is shown whole in its
// hint; its width comes from the layout, never from the text, so the widgets beside it
// keep their places whatever it shows.
class ElidedLabel : public QLabel {
  Q_OBJECT
public:
  explicit ElidedLabel(QWidget* parent = nullptr);
  void setFullText(const QString& text);
  const QString& fullText() const { return full_; }

protected:
  void resizeEvent(QResizeEvent* event) override;

private:
  void elide();
  QString full_;
};

// A scroll area over a window's content: the content gets the viewport's size, never less
// than its minimum size, so it scrolls only where the window is smaller than its designed
// size (QScrollArea
// would also scroll for the height its word-wrapped labels would like).
class FormScrollArea : public QScrollArea {
  Q_OBJECT
public:
  explicit FormScrollArea(QWidget* form);

protected:
  void resizeEvent(QResizeEvent* event) override;
  bool viewportEvent(QEvent* event) override;

private:
  void fitForm();
};

// The window's program icon, also the tray icon.
QIcon programIcon();

} // namespace fv::gui
