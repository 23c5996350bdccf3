#include "app/shell/WindowActions.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>

#include "app/page/PageRegistry.h"
#include "app/shell/PageList.h"
#include "app/shell/Router.h"

namespace qv::app::shell {

namespace {

// The key a page's entry gives it; empty without an entry.
QKeySequence pageKey(const PageRegistry& pages, Dest dest) {
    const PageEntry* entry = pages.find(destId(dest));
    return entry ? entry->shortcut : QKeySequence();
}

bool isDigitKey(const QKeySequence& keys) {
    if (keys.count() != 1) return false;
    const QKeyCombination combination = keys[0];
    return combination.keyboardModifiers() == Qt::ControlModifier && combination.key() >= Qt::Key_1 &&
           combination.key() <= Qt::Key_9;
}

}  // namespace

WindowActions::WindowActions(QWidget* window, Router& router, Targets targets)
    : WindowActions(window, router, std::move(targets), pageRegistry()) {}

WindowActions::WindowActions(QWidget* window, Router& router, Targets targets, const PageRegistry& pages)
    : QObject(window), window_(window), router_(router), targets_(std::move(targets)) {
    auto inMain = [this] { return !targets_.mainWindowShown || targets_.mainWindowShown(); };

    settings_ = make(QString::fromUtf8("Settings\u2026"), pageKey(pages, Dest::settings), [this, inMain] {
        if (inMain()) router_.go(Dest::settings);
    });
    settings_->setMenuRole(QAction::PreferencesRole);
    refresh_ = make(QStringLiteral("Refresh"), QKeySequence(Qt::CTRL | Qt::Key_R), [this, inMain] {
        if (!inMain()) return;
        const bool pageHasOne = targets_.refreshVisiblePage && targets_.refreshVisiblePage();
        if (!pageHasOne && targets_.windowRefresh) targets_.windowRefresh();
    });
    search_ = make(QString::fromUtf8("Search\u2026"), QKeySequence(Qt::CTRL | Qt::Key_K), [this, inMain] {
        if (inMain()) router_.setShowSearch(true);
    });
    sidebar_ = make(QStringLiteral("Toggle Sidebar"), QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_S), [this, inMain] {
        if (inMain() && targets_.toggleSidebar) targets_.toggleSidebar();
    });
    back_ = make(QStringLiteral("Back"), QKeySequence(Qt::ALT | Qt::Key_Left), [this, inMain] {
        if (inMain()) router_.goBack();
    });
    back_->setShortcuts({QKeySequence(Qt::ALT | Qt::Key_Left), QKeySequence(Qt::CTRL | Qt::Key_BracketLeft)});
    connect(&router_, &Router::destChanged, this, [this] { followBack(); });
    connect(&router_, &Router::pushedChanged, this, [this] { followBack(); });
    quit_ = make(QStringLiteral("Quit"), QKeySequence(Qt::CTRL | Qt::Key_Q), [] { QApplication::closeAllWindows(); });
    quit_->setMenuRole(QAction::QuitRole);

    for (Dest dest : goPages(pages)) {
        go_.push_back(make(destTitle(dest), pageKey(pages, dest), [this, dest, inMain] {
            if (inMain()) router_.go(dest);
        }));
    }
    followBack();
}

std::vector<Dest> WindowActions::goPages(const PageRegistry& pages) {
    std::vector<Dest> go;
    for (const PageEntry& entry : pages.entries()) {
        const auto dest = destFromId(entry.id);
        if (dest && isDigitKey(entry.shortcut)) go.push_back(*dest);
    }
    return go;
}

QAction* WindowActions::make(const QString& text, const QKeySequence& keys, std::function<void()> run) {
    auto* action = new QAction(text, this);
    action->setShortcut(keys);
    action->setShortcutContext(Qt::WindowShortcut);
    connect(action, &QAction::triggered, this, [run = std::move(run)] { run(); });
    if (window_) window_->addAction(action);
    return action;
}

void WindowActions::fillMenuBar(QMenuBar* bar) {
    QMenu* file = bar->addMenu(QStringLiteral("&File"));
    file->addAction(settings_);
    file->addSeparator();
    file->addAction(quit_);
    QMenu* view = bar->addMenu(QStringLiteral("&View"));
    view->addAction(sidebar_);
    view->addAction(refresh_);
    view->addAction(search_);
    goMenu_ = bar->addMenu(QStringLiteral("&Go"));
    goMenu_->addAction(back_);
    goMenu_->addSeparator();
    for (QAction* action : go_) goMenu_->addAction(action);
    setPagesAvailable(pagesAvailable_);
}

void WindowActions::setPagesAvailable(bool available) {
    pagesAvailable_ = available;
    for (QAction* action : {settings_, refresh_, search_, sidebar_}) action->setEnabled(available);
    for (QAction* action : go_) action->setEnabled(available);
    if (goMenu_) goMenu_->setEnabled(available);
    followBack();
}

void WindowActions::followBack() { back_->setEnabled(pagesAvailable_ && router_.canGoBack()); }

}  // namespace qv::app::shell
