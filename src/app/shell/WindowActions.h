#pragma once
// The window's menu commands and shortcuts. Qt disables a shortcut that two
// actions share, so each shortcut exists once, on the window, and is
// dispatched from there: Ctrl+R to the page on screen, Ctrl+K to the search
// palette, Ctrl+, to the settings page, Ctrl+1 … Ctrl+9 to the "Go" pages.

#include "app/shell/Dest.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <vector>

class QAction;
class QMenuBar;
class QWidget;

namespace qv::app::shell {

class Router;

// A page's answer to Ctrl+R. The refresh is attached to a widget inside the
// page and lives as long as it; a page that is not on screen (its page-active
// value is false) is never asked.
class PageRefresh {
public:
    static void set(QWidget* widget, std::function<void()> refresh);
    // Runs the first refresh registered in `page` (or on it) whose widget is
    // in an active page; false when there is none.
    static bool trigger(QWidget* page);
};

class WindowActions : public QObject {
    Q_OBJECT
public:
    struct Targets {
        std::function<QWidget*()> visiblePage;  // the page on screen, or null
        std::function<void()> windowRefresh;    // Ctrl+R where the page has none
        std::function<void()> toggleSidebar;
        std::function<bool()> mainWindowShown;  // page keys act only there
    };
    WindowActions(QWidget* window, Router& router, Targets targets);

    QAction* settingsAction() const { return settings_; }
    QAction* refreshAction() const { return refresh_; }
    QAction* searchAction() const { return search_; }
    QAction* sidebarAction() const { return sidebar_; }
    // The nine "Go" entries, in menu order.
    const std::vector<QAction*>& goActions() const { return go_; }
    // The pages of the "Go" menu: the first nine of the page order.
    static std::vector<Dest> goPages();

    // File (Settings…, Quit), View (sidebar, Refresh, Search…), Go.
    void fillMenuBar(QMenuBar* bar);

private:
    QAction* make(const QString& text, const QKeySequence& keys, std::function<void()> run);

    QPointer<QWidget> window_;
    Router& router_;
    Targets targets_;
    QAction* settings_ = nullptr;
    QAction* refresh_ = nullptr;
    QAction* search_ = nullptr;
    QAction* sidebar_ = nullptr;
    QAction* quit_ = nullptr;
    std::vector<QAction*> go_;
};

}  // namespace qv::app::shell
