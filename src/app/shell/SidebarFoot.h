#pragma once
// The bottom block of the sidebar: the "Search" button (Ctrl+K is the window's), the
// appearance switch, and, when the member has an e-mail address, a row with
// that address and the sign-out button.
//
//   🔍 Search
//   [ Space | Art | Light | Dark | Auto ]
//   driver@quorvel.test               ⇥

#include <QWidget>

#include "app/model/AppModel.h"
#include "app/shell/Router.h"

class QAbstractButton;

namespace qv::design {
class ThemeSwitch;
}

namespace qv::app::shell {

class SidebarFoot : public QWidget {
    Q_OBJECT
public:
    SidebarFoot(qv::app::AppModel& model, Router& router, QWidget* parent = nullptr);

    QAbstractButton* searchButton() const { return search_; }
    design::ThemeSwitch* themeSwitch() const { return switch_; }
    // Absent (null) while no member with an e-mail address is loaded.
    QWidget* accountRow() const { return accountRow_; }
    QAbstractButton* signOutButton() const { return signOut_; }

private:
    void showAccount();
    void showAppearance();

    qv::app::AppModel& model_;
    Router& router_;
    QAbstractButton* search_ = nullptr;
    design::ThemeSwitch* switch_ = nullptr;
    QWidget* accountRow_ = nullptr;
    QString accountEmail_;
    QAbstractButton* signOut_ = nullptr;
};

}  // namespace qv::app::shell
