#pragma once
// The page area of the main window: every page visited stays alive, only
// the current one (the router's page) is shown and reads page-active true.
// Pages are made the first time they become current; the set of visited
// pages belongs to the root view, so when the main window comes back every
// page visited before is made again at once. Pages are made through the page
// registry, and each made page is attached to the request channel.
//
// Each page keeps a stack of the sub-pages pushed over it (the router says
// which): they are made through the registry when pushed, the last one shows
// in the page's place under a back link to what lies beneath it, and a
// sub-page taken off (Back) is deleted.
//
// A page whose entry has a refresh gets its Refresh command here: shown only
// while the page is current, one run at a time.
//
// In "space" the animated night sky lies behind the pages. Whenever the page
// or the selected car changes, the pages dip briefly in opacity (the switch
// effect), unless motion is reduced.

#include <QWidget>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "app/shell/Dest.h"

class QStackedLayout;

namespace qv::app {
class RefreshCommand;
}

namespace qv::app {
class PageRegistry;
struct PageContext;
}  // namespace qv::app

namespace qv::design {
class QVSpaceUniverse;
class QVSwitchEffect;
}  // namespace qv::design

namespace qv::app::shell {

class Router;

class PageStack : public QWidget {
    Q_OBJECT
public:
    PageStack(PageContext& context, Router& router, std::set<Dest>& visited, const PageRegistry& pages,
              QWidget* parent = nullptr);
    ~PageStack() override;

    // The pages kept alive, in declaration order: visited ones and the current one.
    std::vector<Dest> keptPages() const;
    QWidget* page(Dest dest) const;  // null: never made
    // What shows for the page: its last pushed sub-page, else the page.
    QWidget* shownPage(Dest dest) const;
    QWidget* currentPage() const;

    // The current page's Refresh command; null when it has none.
    RefreshCommand* currentRefresh() const;
    // Ctrl+R: presses the current page's Refresh (ignored while it runs);
    // false when the page has none.
    bool refreshCurrent();
    design::QVSwitchEffect* switchEffect() const { return switch_; }

signals:
    // The current page's Refresh came, went, started or ended.
    void pageRefreshChanged();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void follow();
    void followAppearance();
    void playSwitch();

    void make(Dest dest);
    void followPushed(Dest dest);
    // One page or sub-page as made: the widget, what holds it in the stack
    // (the widget itself, or a sub-page's frame) and its Refresh command.
    struct Made {
        QString id;
        QWidget* widget = nullptr;
        QWidget* held = nullptr;
        std::unique_ptr<RefreshCommand> refresh;
    };
    // `beneath`: the id of what a sub-page is pushed over; empty for a page.
    Made makeEntry(const QString& id, const QString& beneath = {});
    void showCurrent();

    PageContext& context_;
    Router& router_;
    const PageRegistry& registry_;
    std::set<Dest>& visited_;
    design::QVSpaceUniverse* universe_;
    QWidget* host_;
    design::QVSwitchEffect* switch_;
    QStackedLayout* layout_;
    // Per page: the page first, then its pushed sub-pages in order.
    std::map<Dest, std::vector<Made>> pages_;
};

}  // namespace qv::app::shell
