#pragma once
// The drives page's card for a drive in progress: the live card (made when a
// drive first shows) and the flash of each brake press over the whole card.

#include <map>
#include <string>

#include "app/design/CardStyle.h"

namespace qv::design {
class BrakeFlashLayer;
class LiveDriveCard;
}  // namespace qv::design

namespace qv::fields {
struct UnitPreferences;
}

namespace qv::app {
class AppModel;
}

namespace qv::app::pages {

class DrivesLiveFrame : public design::Card {
    Q_OBJECT
public:
    explicit DrivesLiveFrame(AppModel& model, QWidget* parent = nullptr);

    // Shows the model's drive in progress, or hides while there is none.
    void sync(const fields::UnitPreferences& units);
    design::BrakeFlashLayer* brakeFlash() const { return brakeFlash_; }

signals:
    void fullScreenRequested();

private:
    AppModel& model_;
    design::LiveDriveCard* live_ = nullptr;
    design::BrakeFlashLayer* brakeFlash_;
    std::map<std::string, double> routeStart_;  // per car: the longest distance to go seen
};

}  // namespace qv::app::pages
