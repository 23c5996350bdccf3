#pragma once
// The dashboard's "Driving now" card: the live drive card while the selected
// car drives, a quiet line while it does not.

#include <map>

#include "app/dashboard/cards/DashCard.h"

namespace qv::design {
class LiveDriveCard;
class StyledLabel;
}  // namespace qv::design

namespace qv::app::pages {

class DrivingNowCard : public DashCard {
    Q_OBJECT
public:
    explicit DrivingNowCard(DashCardHub& hub, QWidget* parent = nullptr);
    void refresh() override;
    design::LiveDriveCard* live() const { return live_; }
    bool parkedLineShown() const;

private:
    design::LiveDriveCard* live_;
    QWidget* parked_;
    std::map<std::string, double> routeStart_;
};

}  // namespace qv::app::pages
