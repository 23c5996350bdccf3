#pragma once
// The climate card: whether air flows, and the cabin temperature with a
// step down and up in the member's unit.

#include <string>

#include "app/controls/ControlsParts.h"

namespace qv::app::pages {

class ClimateControlsCard : public ControlsCard {
    Q_OBJECT
public:
    struct Inputs {
        bool climateOn = false;
        double temperature = 21;  // the page's cabin temperature, Celsius
        bool fahrenheit = false;
    };
    explicit ClimateControlsCard(const Inputs& inputs, QWidget* parent = nullptr);
    // What a card of these inputs shows, as a key (see ShownKey).
    static std::string shown(const Inputs& inputs);

signals:
    // A step of the shown unit, in the unit the card was built with.
    void cabinStepped(double delta, bool fahrenheit);
};

}  // namespace qv::app::pages
