#pragma once
// "Where you charge": the shown sessions summed by kind of site, in the order
// each kind first occurs, and the texts of one kind's row.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/model/ChargingHistory.h"

namespace qv::app::pages {

struct SiteAgg {
    std::string type;  // the session's kind, "other" when it has none
    int n = 0;
    double kwh = 0;
    std::map<std::string, double> costByCurrency;
    double hours = 0;  // of the timed sessions
    double timedKwh = 0;
    double effSum = 0;
    int effN = 0;

    // Costs per currency, largest first, joined with " + ".
    std::optional<std::string> costText() const;
    // "3 charges", "412 kWh", the costs, "7.2 kW avg", "91% efficient": those that apply.
    std::vector<std::string> parts() const;
};

std::vector<SiteAgg> siteAggregates(const std::vector<ChargeSessionFull>& sessions);

// The share bar's segment widths over `width`: each kind's share of `total`,
// never under one point so that a kind without energy still shows.
std::vector<double> siteShareWidths(const std::vector<SiteAgg>& sites, double total, double width);

}  // namespace qv::app::pages
