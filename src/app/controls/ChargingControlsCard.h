#pragma once
// The charging card: the charge limit on a bar beside the battery's level,
// and the charging current with a step down and up.

#include <optional>
#include <string>

#include "app/controls/ControlsParts.h"

namespace qv::app::pages {

class ChargingControlsCard : public ControlsCard {
    Q_OBJECT
public:
    struct Inputs {
        double chargeLimit = 80;  // the page's limit, percent
        double amps = 16;         // the page's charging current
        std::optional<double> batteryLevel;
    };
    explicit ChargingControlsCard(const Inputs& inputs, QWidget* parent = nullptr);
    // What a card of these inputs shows, as a key (see ShownKey).
    static std::string shown(const Inputs& inputs);

signals:
    void limitCommitted(double limit);
    void ampsStepped(double delta);
};

}  // namespace qv::app::pages
