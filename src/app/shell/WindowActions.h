#pragma once
// The window's menu commands and shortcuts. Qt disables a shortcut that two
// actions share, so each shortcut exists once, on the window, and is
// dispatched from there: Ctrl+R to the page on screen, Ctrl+K to the search
// palette, Alt+Left and Ctrl+[ back from a page pushed over the page on
// screen, and the registry's page keys (Ctrl+, to the settings page,
// Ctrl+1 … Ctrl+9 to the "Go" pages).

#include <QMenu>
#include <QObject>
#include <QPointer>
#include <functional>
#include <vector>

#include "app/shell/Dest.h"

class QAction;
class QMenuBar;
class QWidget;

namespace qv::app {
class PageRegistry;
}

namespace qv::app::shell {

class Router;

class WindowActions : public QObject {
    Q_OBJECT
public:
    struct Targets {
        // Ctrl+R: the page on screen refreshes itself; false when it has no
        // refresh of its own, and the window's refresh runs instead.
        std::function<bool()> refreshVisiblePage;
        std::function<void()> windowRefresh;
        std::function<void()> toggleSidebar;
        std::function<bool()> mainWindowShown;  // page keys act only there
    };
    WindowActions(QWidget* window, Router& router, Targets targets);
    WindowActions(QWidget* window, Router& router, Targets targets, const PageRegistry& pages);

    QAction* settingsAction() const { return settings_; }
    QAction* refreshAction() const { return refresh_; }
    QAction* searchAction() const { return search_; }
    QAction* sidebarAction() const { return sidebar_; }
    // Enabled only while the page on screen has a sub-page over it.
    QAction* backAction() const { return back_; }
    // The nine "Go" entries, in menu order.
    const std::vector<QAction*>& goActions() const { return go_; }
    // The pages of the "Go" menu: those with a Ctrl+digit key, in registry order.
    static std::vector<Dest> goPages(const PageRegistry& pages);

    // File (Settings…, Quit), View (sidebar, Refresh, Search…), Go (Back, the pages).
    void fillMenuBar(QMenuBar* bar);
    // Pages, refresh, search and the sidebar exist only in the signed-in
    // window: elsewhere (the intro, the sign-in page) their commands and
    // the whole "Go" menu are disabled. Quit always works.
    void setPagesAvailable(bool available);
    QMenu* goMenu() const { return goMenu_; }

private:
    QAction* make(const QString& text, const QKeySequence& keys, std::function<void()> run);
    void followBack();

    QPointer<QWidget> window_;
    Router& router_;
    Targets targets_;
    QAction* settings_ = nullptr;
    QAction* refresh_ = nullptr;
    QAction* search_ = nullptr;
    QAction* sidebar_ = nullptr;
    QAction* back_ = nullptr;
    QAction* quit_ = nullptr;
    std::vector<QAction*> go_;
    QPointer<QMenu> goMenu_;
    bool pagesAvailable_ = true;
};

}  // namespace qv::app::shell
