#pragma once
// The Anti Mold card: whether a run goes on and how long it has left, Run or
// Stop, and the way to its settings.

#include <cstdint>
#include <optional>
#include <string>

#include "app/controls/ControlsParts.h"
#include "core/model/Car.h"

namespace qv::app::pages {

class ControlsAntiMoldCard : public ControlsCard {
    Q_OBJECT
public:
    struct Inputs {
        // A copy: the car it came from is a copy that goes with its caller.
        std::optional<AntiMoldSummary> summary;
        std::optional<std::int64_t> minutes;  // left of the run going on; none: none runs
        bool busy = false;                    // a command of the car runs
    };
    explicit ControlsAntiMoldCard(const Inputs& inputs, QWidget* parent = nullptr);
    // What a card of these inputs shows, as a key (see ShownKey).
    static std::string shown(const Inputs& inputs);

signals:
    // Run or Stop, as the card showed it: running, a Stop.
    void runOrStopTapped(bool running);
    void settingsRequested();
};

}  // namespace qv::app::pages
