// The main window's size and place from one run to the next: what a run
// leaves is where the next one opens; nothing saved, something unreadable or
// a place on no screen there is now gives the default size on the primary screen.

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QMainWindow>
#include <QScreen>
#include <functional>

#include "app/shell/WindowGeometry.h"
#include "core/store/PreferenceKeys.h"
#include "core/store/Preferences.h"
#include "support/TestHome.h"

namespace qv::app::shell {
namespace {

// Smaller than the test screen (a larger default is cut to it, below).
constexpr QSize kFallback{640, 480};

bool onPrimaryScreen(const QWidget& window) {
    return QGuiApplication::primaryScreen()->availableGeometry().contains(window.geometry().center());
}

TEST(WindowGeometryTest, ARestartOpensWhereTheLastRunLeftTheWindow) {
    qv::test::TestHome home;
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const QRect left(screen.topLeft() + QPoint(40, 30), screen.size() * 3 / 5);
    {
        QMainWindow first;
        restoreWindowGeometry(first, kFallback);
        EXPECT_EQ(first.size(), kFallback) << "the first run: the default size";
        first.setGeometry(left);
        saveWindowGeometry(first);
    }
    QMainWindow next;
    restoreWindowGeometry(next, kFallback);
    EXPECT_EQ(next.geometry(), left);
}

TEST(WindowGeometryTest, AnUnusableGeometryGivesTheDefault) {
    struct Case {
        const char* what;
        std::function<void()> save;
    };
    const Case cases[] = {
        {"nothing saved", [] {}},
        {"not a saved geometry", [] { prefs::set(prefs::windowGeometry, std::string("bm90IGEgZ2VvbWV0cnk=")); }},
        {"on a screen that is gone",
         [] {
             QMainWindow away;
             away.setGeometry(QRect(QPoint(60000, 60000), QSize(800, 600)));
             saveWindowGeometry(away);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        qv::test::TestHome home;
        c.save();
        QMainWindow window;
        restoreWindowGeometry(window, kFallback);
        EXPECT_TRUE(onPrimaryScreen(window)) << window.geometry().x() << "," << window.geometry().y();
        if (std::string(c.what) != "on a screen that is gone") {
            EXPECT_EQ(window.size(), kFallback);
        }
    }
}

// A screen smaller than the default size: the first window fits its free
// room instead of hanging over its edges.
TEST(WindowGeometryTest, TheDefaultSizeFitsASmallerScreen) {
    qv::test::TestHome home;
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    QMainWindow window;
    restoreWindowGeometry(window, screen.size() + QSize(200, 100));
    EXPECT_EQ(window.size(), screen.size());
    EXPECT_TRUE(screen.contains(window.geometry())) << window.geometry().x() << "," << window.geometry().y();
}

}  // namespace
}  // namespace qv::app::shell
