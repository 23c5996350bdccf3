#pragma once
// The strip across the top of the main window's detail area.
//
//   │ 16  greeting, or the car chips (scrolling)  10  [↻ page] 10 [Wake & read] 7 [Refresh] 7 [⌕]  16 │
//        2 above, 14 below; a hairline at the bottom under reduce transparency
//
// The page item ("Refresh", Ctrl+R) is there only while the page on screen
// has a refresh of its own; while that runs it shows progress and is disabled.
//
// Left: the greeting while the account has no cars, else one chip per car
// (a click selects that car). Right, only with a confirmed Tesla connection
// and a selected car: "Wake & read" (wake the car, then reload), "Refresh"
// (ask the server to poll, then reload) and the search button (Ctrl+K).
// One action runs at a time; while it runs both data buttons are disabled
// and the running one shows its spinner. A failure goes to the model's
// lastError and ends the action; a success reloads the model and then
// announces ShellNotices::userRefresh.
//
// While the server gives no answer (offline), the chips' dots lose their
// live colour; the state line under the bar (StatusStrip) says why.

#include <QWidget>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/services/CarDataService.h"

class QScrollArea;
class QHBoxLayout;

namespace qv::app {
class AppModel;
}

namespace qv::design {
class StyledLabel;
}

namespace qv::app {
class RefreshCommand;
}

namespace qv::app::shell {

class Router;
class CarChip;
class SearchButton;
class QVBtn;

class TopBar : public QWidget {
    Q_OBJECT
public:
    TopBar(qv::app::AppModel& model, Router& router, QWidget* parent = nullptr);
    ~TopBar() override;

    // The running action: "wake", "refresh" or none.
    const std::optional<QString>& busy() const { return busy_; }

    // The desktop has no such switch of its own: the window passes the
    // member's choice on, if it has one. Draws the bottom hairline.
    void setReduceTransparency(bool reduce);
    bool reduceTransparency() const { return reduceTransparency_; }

    // The parts, for the window and for tests.
    design::StyledLabel* greetingLabel() const { return greeting_; }
    std::vector<CarChip*> chips() const;
    QWidget* controls() const { return controls_; }
    QVBtn* wakeButton() const { return wake_; }
    QVBtn* refreshButton() const { return refresh_; }
    SearchButton* searchButton() const { return search_; }
    QVBtn* pageRefreshButton() const { return pageRefresh_; }

    // Where the page item finds the refresh of the page on screen (null: it
    // has none); the item follows it on every `followPageRefresh`.
    void setPageRefreshSource(std::function<RefreshCommand*()> source);
    void followPageRefresh();

public slots:
    // The two data actions, as the buttons run them; ignored while one runs.
    void wakeAndRead();
    void refresh();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void followCars();
    void followSelection();
    void followReachability();
    void chipClicked(const std::string& vin);
    void setBusy(std::optional<QString> busy);
    void finishAction(bool reloaded);

    qv::app::AppModel& model_;
    Router& router_;
    design::StyledLabel* greeting_;
    QScrollArea* chipScroller_;
    QWidget* chipRow_;
    QHBoxLayout* chipLayout_;
    std::vector<CarChip*> chips_;
    QWidget* controls_;
    QVBtn* wake_;
    QVBtn* refresh_;
    QVBtn* pageRefresh_;
    std::function<RefreshCommand*()> pageRefreshSource_;
    SearchButton* search_;
    std::optional<QString> busy_;
    bool reduceTransparency_ = false;
    CarDataService data_;
};

}  // namespace qv::app::shell
