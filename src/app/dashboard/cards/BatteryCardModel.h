#pragma once
// The battery card's content: the level readouts, the charge-limit row and
// the range and energy rows under them. The trend strip reads the side data.

#include <optional>
#include <string>
#include <vector>

#include "app/dashboard/cards/CardRows.h"
#include "app/dashboard/cards/PackRowsModel.h"

namespace qv::app::pages {

struct LimitRow {
    double level = 0;
    double limit = 80;
    bool charging = false;
    std::string caption;  // "limit 80%"
    bool operator==(const LimitRow&) const = default;
};

struct BatteryCardContent {
    std::vector<CardStat> stats;
    std::optional<LimitRow> limit;
    std::vector<CardRow> rows;  // range rows, then energy rows
};

// `chargeLimit` is the page's limit, which a drag moves before it is sent.
BatteryCardContent batteryCard(const PackInputs& in, double chargeLimit);
std::vector<CardStat> batteryStats(const Latest* latest);
// "limit 79%": the limit truncated; "limit —%" never shows a wrapped number.
std::string limitCaption(double chargeLimit);
// The level trend's readout: "81.4%".
std::string percentFormat(double value);

}  // namespace qv::app::pages
