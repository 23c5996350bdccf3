#pragma once
// The charge sheet's texts without its widgets: title, kind, cost, average
// power, the derived stats and whether a curve is loaded at all.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/model/ChargingHistory.h"

namespace qv::app::pages {

struct SheetStat {
    std::string label;
    std::string value;  // with its unit, "7.2 kW"
    std::optional<std::string> note;
    std::string symbol;
    bool muted = false;
    bool operator==(const SheetStat&) const = default;
};

// The address comes before the location here, unlike the list's title.
std::string sheetTitle(const ChargeSessionFull& session);
// The kind in words unless unknown or the same as the title.
std::optional<std::string> sheetSiteKind(const ChargeSessionFull& session);
std::optional<std::string> sheetCostText(const ChargeSessionFull& session);
std::optional<std::string> sheetCostPerKwhText(const ChargeSessionFull& session);
std::optional<std::string> sheetAveragePowerText(const ChargeSessionFull& session);

// `formatDistance`: miles to the member's unit and text.
std::vector<SheetStat> sheetStats(const ChargeSessionFull& session,
                                  const std::function<std::string(double miles)>& formatDistance);

// Above 0.3 kWh and ended: only such sessions have a curve to load.
bool sheetHasCurve(const ChargeSessionFull& session);

}  // namespace qv::app::pages
