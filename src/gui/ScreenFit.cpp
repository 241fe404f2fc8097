#include "gui/ScreenFit.h"

#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <QWidget>
#include <algorithm>

namespace fv::gui {

namespace {

QRect availableArea(const QWidget* window) {
  QScreen* screen = window->screen();
  if (!screen) screen = QGuiApplication::primaryScreen();
  return screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
}

} // namespace

QSize frameExtent(const QWidget* window) {
  if (window->windowFlags() & Qt::FramelessWindowHint) return {0, 0};
  const QSize framed = window->frameGeometry().size() - window->geometry().size();
  if (window->isVisible() && !framed.isEmpty()) return framed;
  if (QGuiApplication::platformName() == QLatin1String("offscreen")) return {0, 0};
  const int border = 4;
  const int title = std::max(24, window->style()->pixelMetric(QStyle::PM_TitleBarHeight));
  return {2 * border, title + 2 * border};
}

QSize fittingSize(const QWidget* window, QSize wanted) {
  const QSize room = availableArea(window).size() - frameExtent(window);
  return wanted.boundedTo(room);
}

void placeOnScreen(QWidget* window) {
  const QRect area = availableArea(window);
  QRect frame(QPoint(0, 0), window->size() + frameExtent(window));
  frame.moveCenter(area.center());
  const QSize outer = frame.size();
  QPoint at = frame.topLeft();
  at.setX(std::max(area.left(), std::min(at.x(), area.right() + 1 - outer.width())));
  at.setY(std::max(area.top(), std::min(at.y(), area.bottom() + 1 - outer.height())));
  window->move(at);
}

} // namespace fv::gui
