#pragma once
// The card of the commands sent lately, newest first: a tone dot by how each
// ended, its title, its detail and when.

#include <string>
#include <vector>

#include "app/controls/ControlsParts.h"
#include "core/model/Command.h"
#include "core/model/Event.h"

namespace qv::app::pages {

class RecentCommandsCard : public ControlsCard {
    Q_OBJECT
public:
    RecentCommandsCard(const std::vector<AppEvent>& events, const std::vector<CommandSpec>& catalogue,
                       QWidget* parent = nullptr);
    // What a card of these would show, as a key (see ShownKey).
    static std::string shown(const std::vector<AppEvent>& events, const std::vector<CommandSpec>& catalogue,
                             int catalogueGeneration);
};

}  // namespace qv::app::pages
