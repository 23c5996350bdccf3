#include "app/shell/WindowGeometry.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include "app/model/ViewPreferences.h"
#include "core/store/PreferenceKeys.h"
#include "core/store/Preferences.h"

namespace qv::app::shell {

namespace {

// The toolkit moves a window back onto a screen only when its title bar is
// off every one; this also refuses a window mostly outside them all.
bool onSomeScreen(const QRect& frame) {
    const qint64 area = qint64(frame.width()) * frame.height();
    if (area <= 0) return false;
    for (const QScreen* screen : QGuiApplication::screens()) {
        const QRect shared = frame.intersected(screen->availableGeometry());
        if (qint64(shared.width()) * shared.height() * 2 >= area) return true;
    }
    return false;
}

void placeAtFallback(QWidget& window, QSize fallback) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Never larger than the screen's free room: on a small screen the default
    // size would leave the window's edges and title out of reach.
    window.resize(screen ? fallback.boundedTo(screen->availableGeometry().size()) : fallback);
    if (screen) {
        QRect place(QPoint(), window.size());
        place.moveCenter(screen->availableGeometry().center());
        window.move(place.topLeft());
    }
}

}  // namespace

void restoreWindowGeometry(QWidget& window, QSize fallback) {
    const auto saved = prefs::get(prefs::windowGeometry);
    if (saved && window.restoreGeometry(QByteArray::fromBase64(QByteArray::fromStdString(*saved))) &&
        onSomeScreen(window.frameGeometry()))
        return;
    placeAtFallback(window, fallback);
}

void saveWindowGeometry(const QWidget& window) {
    ViewPreferences::setWindowGeometry(window.saveGeometry().toBase64().toStdString());
}

}  // namespace qv::app::shell
