#include "app/shell/WindowActions.h"

#include "app/design/Environment.h"
#include "app/shell/Router.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>

namespace qv::app::shell {

namespace {

constexpr const char* kHolderName = "qv.pageRefresh";

// Holds a page's refresh; a child of the widget it was set on, found by its
// name (it has no meta-object of its own to be found by).
class RefreshHolder : public QObject {
public:
    RefreshHolder(QWidget* widget, std::function<void()> refresh) : QObject(widget), refresh_(std::move(refresh)) {
        setObjectName(kHolderName);
    }
    QWidget* widget() const { return static_cast<QWidget*>(parent()); }
    void run() const { refresh_(); }

private:
    std::function<void()> refresh_;
};

std::vector<RefreshHolder*> holdersIn(QWidget* widget, Qt::FindChildOptions options) {
    std::vector<RefreshHolder*> holders;
    for (QObject* child : widget->findChildren<QObject*>(QString::fromLatin1(kHolderName), options))
        if (auto* holder = dynamic_cast<RefreshHolder*>(child)) holders.push_back(holder);
    return holders;
}

}  // namespace

void PageRefresh::set(QWidget* widget, std::function<void()> refresh) {
    for (auto* old : holdersIn(widget, Qt::FindDirectChildrenOnly)) delete old;
    if (refresh) new RefreshHolder(widget, std::move(refresh));
}

bool PageRefresh::trigger(QWidget* page) {
    if (!page) return false;
    // The page's own refresh first, then those of the pieces inside it.
    std::vector<RefreshHolder*> holders = holdersIn(page, Qt::FindDirectChildrenOnly);
    for (auto* inner : holdersIn(page, Qt::FindChildrenRecursively)) holders.push_back(inner);
    for (RefreshHolder* holder : holders) {
        if (!design::pageActive(holder->widget())) continue;
        holder->run();
        return true;
    }
    return false;
}

WindowActions::WindowActions(QWidget* window, Router& router, Targets targets)
    : QObject(window), window_(window), router_(router), targets_(std::move(targets)) {
    auto inMain = [this] { return !targets_.mainWindowShown || targets_.mainWindowShown(); };

    settings_ = make(QString::fromUtf8("Settings\u2026"), QKeySequence(Qt::CTRL | Qt::Key_Comma),
                     [this, inMain] {
                         if (inMain()) router_.go(Dest::settings);
                     });
    settings_->setMenuRole(QAction::PreferencesRole);
    refresh_ = make(QStringLiteral("Refresh"), QKeySequence(Qt::CTRL | Qt::Key_R), [this, inMain] {
        if (!inMain()) return;
        QWidget* page = targets_.visiblePage ? targets_.visiblePage() : nullptr;
        if (!PageRefresh::trigger(page) && targets_.windowRefresh) targets_.windowRefresh();
    });
    search_ = make(QString::fromUtf8("Search\u2026"), QKeySequence(Qt::CTRL | Qt::Key_K), [this, inMain] {
        if (inMain()) router_.setShowSearch(true);
    });
    sidebar_ = make(QStringLiteral("Toggle Sidebar"), QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_S), [this, inMain] {
        if (inMain() && targets_.toggleSidebar) targets_.toggleSidebar();
    });
    quit_ = make(QStringLiteral("Quit"), QKeySequence(Qt::CTRL | Qt::Key_Q), [] { QApplication::closeAllWindows(); });
    quit_->setMenuRole(QAction::QuitRole);

    int number = 1;
    for (Dest dest : goPages()) {
        go_.push_back(make(destTitle(dest), QKeySequence(Qt::CTRL | (Qt::Key_0 + number)), [this, dest, inMain] {
            if (inMain()) router_.go(dest);
        }));
        ++number;
    }
}

std::vector<Dest> WindowActions::goPages() { return {kPageOrder.begin(), kPageOrder.begin() + 9}; }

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
    QMenu* go = bar->addMenu(QStringLiteral("&Go"));
    for (QAction* action : go_) go->addAction(action);
}

}  // namespace qv::app::shell
