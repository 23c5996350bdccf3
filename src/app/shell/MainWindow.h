#pragma once
// The signed-in window: the sidebar of pages beside the detail column, which
// holds the demo and impersonation banners, the top-bar area (sidebar toggle,
// top bar, Tesla set-up banner) and the page area.
//
//   ┌─────────┬──────────────────────────────────┐
//   │ sidebar │ demo banner / impersonation      │
//   │ 180–280 ├──┬───────────────────────────────┤
//   │         │≡ │ top bar                       │
//   │         ├──┴───────────────────────────────┤
//   │         │ state line (offline, a failure)  │
//   │         │ Tesla set-up banner              │
//   │         │ page area (kept pages)           │
//   └─────────┴──────────────────────────────────┘

#include <QAbstractButton>
#include <QWidget>
#include <set>

#include "app/shell/Dest.h"
#include "app/shell/RootContent.h"

class QSplitter;

namespace qv::app {
class PageRegistry;
struct PageContext;
}  // namespace qv::app

namespace qv::app::shell {

class PageStack;
class Router;

// The square "sidebar.left" button at the leading end of the top-bar area.
class SidebarToggle : public QAbstractButton {
    Q_OBJECT
public:
    explicit SidebarToggle(QWidget* parent = nullptr);
    void setSidebarShown(bool shown);
    QSize sizeHint() const override { return {28, 28}; }

protected:
    void paintEvent(QPaintEvent* event) override;
};

// On the base surface colour.
class MainWindow : public RootSurface {
    Q_OBJECT
public:
    // `pages`, `visited` and `sidebarShown` belong to the root view: they
    // outlive this window. The pages come from the application's registry
    // unless a test brings its own.
    MainWindow(PageContext& pages, Router& router, std::set<Dest>& visited, bool& sidebarShown,
               QWidget* parent = nullptr);
    MainWindow(PageContext& pages, Router& router, std::set<Dest>& visited, bool& sidebarShown,
               const PageRegistry& registry, QWidget* parent = nullptr);

    PageStack* pageStack() const { return pages_; }
    QWidget* sidebar() const { return sidebar_; }
    QWidget* topBar() const { return topBar_; }
    QWidget* statusStrip() const { return statusStrip_; }
    SidebarToggle* sidebarToggle() const { return toggle_; }
    void toggleSidebar();

private:
    void applySidebar();

    bool& sidebarShown_;
    QSplitter* split_;
    QWidget* sidebar_;
    QWidget* topBar_;
    QWidget* statusStrip_;
    SidebarToggle* toggle_;
    PageStack* pages_;
};

}  // namespace qv::app::shell
