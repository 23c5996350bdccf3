#pragma once
// The first column of the main window: the product's header, the pages in
// their sections and the foot (search, appearance, sign-out).
//
//   [◆] Quorvel
//   Dashboard · Map · Controls · Diagnosis
//   HISTORY   Charges · Drives · Graphs · Data
//   WATCH     Alerts (badge) · Automations
//   Settings
//   ───────────── foot
//
// The list comes in two looks chosen by the appearance: the standard one
// ("auto", "light", "dark") and the design system's navigation rows ("art",
// "space", with the alert badge). Both select pages through the router and
// follow its page, so switching looks loses nothing; a look is built when it
// is first shown. Collapsing is the window's.

#include <QWidget>
#include <map>
#include <optional>
#include <variant>
#include <vector>

#include "app/model/AppModel.h"
#include "app/shell/Dest.h"
#include "app/shell/Router.h"

class QAbstractButton;
class QStackedWidget;

namespace qv::app {
class PageRegistry;
}

namespace qv::app::shell {

class SidebarFoot;

// One entry of the page list: a section header or a page; the art/space
// look also has a spacer before Settings.
struct SidebarSection {
    QString title;  // empty: no header
    std::vector<Dest> pages;
};
// The registry's pages grouped as it places them, in its order; pages
// outside the sidebar are left out.
std::vector<SidebarSection> sidebarSections(const PageRegistry& pages);
// The application's: Dashboard, Map, Controls, Diagnosis; "History"; "Watch"; Settings.
const std::vector<SidebarSection>& sidebarSections();

class Sidebar : public QWidget {
    Q_OBJECT
public:
    Sidebar(qv::app::AppModel& model, Router& router, QWidget* parent = nullptr);

    // Whether the art/space look is showing.
    bool usesNavRows() const;
    // The row of a page in the look that is showing.
    QAbstractButton* row(Dest page) const;
    // The section headers of the look that is showing, in order.
    QStringList sectionTitles() const;
    SidebarFoot* foot() const { return foot_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool compact() const { return compact_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* buildHeader();
    QWidget* buildStandardList();
    QWidget* buildNavRowList();
    void showLook();
    void showSelection();
    void showBadge();
    // Tighter rows, headers and foot for a short window.
    void setCompact(bool compact);
    void applyCompact();

    qv::app::AppModel& model_;
    Router& router_;
    QStackedWidget* lists_ = nullptr;
    QWidget* standard_ = nullptr;
    QWidget* navRows_ = nullptr;
    std::map<Dest, QAbstractButton*> standardRows_;
    std::map<Dest, QAbstractButton*> navRowButtons_;
    QStringList standardHeaders_;
    QStringList navHeaders_;
    std::vector<QWidget*> standardHeaderViews_;
    std::vector<QWidget*> navHeaderViews_;
    bool compact_ = false;
    QWidget* footBox_ = nullptr;
    SidebarFoot* foot_ = nullptr;
};

}  // namespace qv::app::shell
