#pragma once
// The card of a charge under way: the current the car draws, set on a dial
// up to what the charger allows.

#include <string>

#include "app/controls/ControlsParts.h"
#include "core/model/Latest.h"

namespace qv::app::pages {

class ChargingNowCard : public ControlsCard {
    Q_OBJECT
public:
    struct Inputs {
        const Latest* values = nullptr;  // never null: only a charging car shows the card
        double amps = 16;                // the page's charging current
    };
    explicit ChargingNowCard(const Inputs& inputs, QWidget* parent = nullptr);
    // What a card of these inputs shows, as a key (see ShownKey).
    static std::string shown(const Inputs& inputs);

signals:
    void ampsChanged(double amps);
};

}  // namespace qv::app::pages
