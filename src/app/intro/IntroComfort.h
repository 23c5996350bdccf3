#pragma once
// The comfort page: how the welcome should feel. Two switches, the ambient
// soundtrack and gentle motion, each stored on this device at once through
// the container's two setters.

#include <functional>

#include "app/intro/IntroColumnPage.h"

namespace qv::design {
class QuorvelToggle;
}

namespace qv::app::pages {

class IntroFleetCar;

class IntroComfort : public IntroColumnPage {
    Q_OBJECT
public:
    struct Binding {
        std::function<bool()> get;
        std::function<void(bool)> set;
    };
    IntroComfort(Binding sound, Binding gentleMotion, QWidget* parent = nullptr);

    void setMetrics(const IntroMetrics& metrics) override;
    // The car above the title; hidden where the page is short of its room.
    QWidget* carFrame() const { return carFrame_; }
    // Shows the stored values again (they changed elsewhere).
    void refresh();

    design::QuorvelToggle* soundSwitch() const { return sound_; }
    design::QuorvelToggle* gentleSwitch() const { return gentle_; }

protected:
    void yieldRoom(int excess) override;

private:
    Binding soundBinding_;
    Binding gentleBinding_;
    IntroFleetCar* car_;
    QWidget* carFrame_;
    double carWidth_ = 0;  // at full room
    design::QuorvelToggle* sound_;
    design::QuorvelToggle* gentle_;
};

}  // namespace qv::app::pages
