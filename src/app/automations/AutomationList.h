#pragma once
// The automations page's list: counts, the status and text filters, and the
// texts of a card's history line and a place row.

#include <string>
#include <vector>

#include "core/model/Automation.h"

namespace qv::app::pages {

enum class StatusFilter { all, active, paused };

// An automation without "enabled" counts as active.
bool isActive(const Automation& automation);

struct AutomationCounts {
    int active = 0;
    int paused = 0;
    int places = 0;
};
AutomationCounts countsOf(const AutomationsResponse* answer);

// The automations that pass the status and the name search, in order.
std::vector<Automation> filteredAutomations(const std::vector<Automation>& all, StatusFilter status,
                                            const std::string& query);

// "3 for this car · evaluated on the server, …"
std::string listFooter(std::size_t count);
// "Cooldown 15 min · Ran 0× · Never run"
std::string historyLine(const Automation& automation, double nowMs);

// The address, "—" without a position, else "lat, lon" to four places.
std::string placeSubtitle(const Place& place);
// Whole metres in the member's form ("1,500 m"; "150 m" without a radius);
// "—" when the radius has no whole-metre text.
std::string radiusText(const std::optional<double>& radius);

}  // namespace qv::app::pages
