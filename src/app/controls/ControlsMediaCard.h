#pragma once
// The media card: what plays and where the track stands, the transport
// buttons and the volume, for a car that reports its media.

#include <map>
#include <string>

#include "app/controls/ControlsParts.h"
#include "core/model/Latest.h"

namespace qv::app::pages {

class ControlsMediaCard : public ControlsCard {
    Q_OBJECT
public:
    struct Inputs {
        const Latest* values = nullptr;
        bool mayCommand = false;
        bool busy = false;  // a command of the car runs
        double volume = 0;  // the page's volume, which the slider holds
    };
    explicit ControlsMediaCard(const Inputs& inputs, QWidget* parent = nullptr);
    // What a card of these inputs shows, as a key (see ShownKey).
    static std::string shown(const Inputs& inputs);

signals:
    void sendRequested(const std::string& command, const std::string& label, std::map<std::string, JSONValue> args);
    void volumeMoved(double volume);
};

}  // namespace qv::app::pages
