#pragma once
// Windows inside the screen: a window opens within the available area of its screen, its
// title bar always in reach, and a window whose designed size does not fit there (a small
// screen, a large scale factor) is made smaller, its content scrolling.
#include <QSize>

class QWidget;

namespace fv::gui {

// What the window manager's frame adds around the window: the real frame once the window
// is framed, else an allowance for a title bar and borders (nothing for a frameless one).
QSize frameExtent(const QWidget* window);
// `wanted`, made smaller where it must be for the window and its frame to fit.
QSize fittingSize(const QWidget* window, QSize wanted);
// The window's frame centred in the available area, never beyond its top or left.
void placeOnScreen(QWidget* window);

} // namespace fv::gui
