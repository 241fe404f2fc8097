#include "gui/Widgets.h"

#include <QAbstractItemView>
#include <QMouseEvent>
#include <QPainter>

namespace fv::gui {

void ClickableLabel::mouseReleaseEvent(QMouseEvent* event) {
  QLabel::mouseReleaseEvent(event);
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
    emit clicked();
}

void CloseUpComboBox::hidePopup() {
  // Qt also calls this when the combo itself is hidden (a tab switch, the window hiding):
  // only a list that was open closes up.
  const bool wasOpen = view() && view()->isVisible();
  QComboBox::hidePopup();
  if (!wasOpen) return;
  // Queued: a click on an item makes it current only after the list has closed.
  QMetaObject::invokeMethod(this, &CloseUpComboBox::closedUp, Qt::QueuedConnection);
}

ElidedLabel::ElidedLabel(QWidget* parent) : QLabel(parent) {
  setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

void ElidedLabel::setFullText(const QString& text) {
  full_ = text;
  elide();
}

void ElidedLabel::resizeEvent(QResizeEvent* event) {
  QLabel::resizeEvent(event);
  elide();
}

void ElidedLabel::elide() {
  const QString shown = fontMetrics().elidedText(full_, Qt::ElideRight, contentsRect().width());
  setText(shown);
  setToolTip(shown == full_ ? QString() : full_);
}

FormScrollArea::FormScrollArea(QWidget* form) {
  setFrameShape(QFrame::NoFrame);
  setWidgetResizable(false);
  setWidget(form);
}

void FormScrollArea::fitForm() {
  if (QWidget* form = widget()) form->resize(viewport()->size().expandedTo(form->minimumSize()));
}

void FormScrollArea::resizeEvent(QResizeEvent* event) {
  QScrollArea::resizeEvent(event);
  fitForm();
}

bool FormScrollArea::viewportEvent(QEvent* event) {
  // The scroll bars coming or going change the viewport's size.
  if (event->type() == QEvent::Resize) fitForm();
  return QScrollArea::viewportEvent(event);
}

QIcon programIcon() {
  QPixmap pixmap(32, 32);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.setBrush(QColor(0, 0, 128));
  p.setPen(Qt::NoPen);
  p.drawRoundedRect(QRectF(1, 1, 30, 30), 5, 5);
  p.setPen(Qt::white);
  QFont f = p.font();
  f.setBold(true);
  f.setPixelSize(15);
  p.setFont(f);
  p.drawText(pixmap.rect(), Qt::AlignCenter, QStringLiteral("FV"));
  p.end();
  return QIcon(pixmap);
}

} // namespace fv::gui
