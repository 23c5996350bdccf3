#pragma once
// The main window's size and place, kept in the application's preferences
// from one run to the next.

#include <QSize>

class QWidget;

namespace qv::app::shell {

// Puts `window` where the last run left it. Without a saved geometry, or when
// the saved one lies on no screen there is now (a monitor unplugged), the
// window gets `fallback` centred on the primary screen.
void restoreWindowGeometry(QWidget& window, QSize fallback);
// Keeps the window's size and place for the next run.
void saveWindowGeometry(const QWidget& window);

}  // namespace qv::app::shell
