#pragma once
// The desktop face: one instance per user, the main window, its event loop.

namespace fv::gui {

// Returns the process exit status: 0 after the window closed, 1 when it could not start
// (no host file, unusable settings), 3 when another instance is running.
// `tray`: start in the notification area, the window hidden until it is restored (where
// there is no tray, minimised).
int runDesktop(int argc, char** argv, bool tray = false);

} // namespace fv::gui
