#pragma once
// The seats card: a tile per seat the car reports, its bars the level of
// heating, or of ventilation where the front seats have fans.

#include <map>
#include <string>

#include "app/controls/ControlsParts.h"
#include "core/model/Latest.h"

namespace qv::app::pages {

class SeatsCard : public ControlsCard {
    Q_OBJECT
public:
    struct Inputs {
        const Latest* values = nullptr;
        std::string seatMode;  // "vent" or "heat"; "" until the page chose one
        bool enabled = false;  // commands may go and none of the car runs
    };
    explicit SeatsCard(const Inputs& inputs, QWidget* parent = nullptr);
    // What a card of these inputs shows, as a key (see ShownKey).
    static std::string shown(const Inputs& inputs);

signals:
    void seatModeChosen(const std::string& mode);
    void sendRequested(const std::string& command, const std::string& label, std::map<std::string, JSONValue> args);
};

}  // namespace qv::app::pages
