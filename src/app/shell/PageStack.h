#pragma once
// The page area of the main window: every page visited stays alive, only
// the current one (the router's page) is shown and reads page-active true.
// Pages are made the first time they become current; the set of visited
// pages belongs to the root view, so when the main window comes back every
// page visited before is made again at once.
//
// In "space" the animated night sky lies behind the pages.

#include "app/shell/Dest.h"

#include <QWidget>

#include <functional>
#include <map>
#include <set>
#include <vector>

class QStackedLayout;

namespace qv::app {
class AppModel;
}

namespace qv::design {
class QVSpaceUniverse;
}

namespace qv::app::shell {

class Router;

class PageStack : public QWidget {
    Q_OBJECT
public:
    PageStack(AppModel& model, Router& router, std::set<Dest>& visited, QWidget* parent = nullptr);

    // The pages kept alive, in declaration order: visited ones and the current one.
    std::vector<Dest> keptPages() const;
    QWidget* page(Dest dest) const;  // null: never made
    QWidget* currentPage() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void follow();
    void followAppearance();

    AppModel& model_;
    Router& router_;
    std::set<Dest>& visited_;
    design::QVSpaceUniverse* universe_;
    QWidget* host_;
    QStackedLayout* layout_;
    std::map<Dest, QWidget*> pages_;
};

}  // namespace qv::app::shell
