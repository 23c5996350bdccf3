#include "app/mapview/HistoryCanvasRules.h"

#include <algorithm>
#include <unordered_set>

#include "core/text/DateText.h"
#include "core/text/DetailFormat.h"
#include "core/text/Format.h"

namespace qv::design {

std::vector<Drive> routedDrives(const std::vector<Drive>& drives, const std::vector<std::int64_t>& routeIds) {
    const std::unordered_set<std::int64_t> ids(routeIds.begin(), routeIds.end());
    std::vector<Drive> routed;
    for (const auto& drive : drives)
        if (ids.count(drive.id)) routed.push_back(drive);
    return routed;
}

std::vector<Drive> hitDrives(const std::vector<Drive>& drives, const std::vector<std::int64_t>& hitIds) {
    std::vector<Drive> chosen;
    for (const auto& drive : drives)
        if (std::find(hitIds.begin(), hitIds.end(), drive.id) != hitIds.end()) chosen.push_back(drive);
    return chosen;
}

FocusSteps focusSteps(const std::vector<Drive>& routed, std::int64_t focusId) {
    FocusSteps steps;
    steps.count = int(routed.size());
    const auto found = std::find_if(routed.begin(), routed.end(), [&](const Drive& d) { return d.id == focusId; });
    if (found == routed.end()) return steps;
    const auto i = std::size_t(found - routed.begin());
    steps.position = int(i) + 1;
    if (i > 0) steps.newer = routed[i - 1].id;
    if (i + 1 < routed.size()) steps.older = routed[i + 1].id;
    return steps;
}

std::string startName(const Drive& drive) { return drive.start_place.value_or(drive.start_addr.value_or("Start")); }
std::string endName(const Drive& drive) { return drive.end_place.value_or(drive.end_addr.value_or("Finish")); }

std::string distanceText(std::optional<double> miles, const fields::UnitPreferences& units) {
    if (!miles) return std::string(kMissing);
    const auto value = fields::serverUnitToUserUnits("mi", units, *miles);
    return formatNumber(value.value) + " " + value.unit;
}

std::optional<double> estimatedEnergyUsed(const Drive& drive, std::optional<double> measuredKwh,
                                          std::optional<double> originalKwh) {
    if (drive.kwh && *drive.kwh > 0.05) return drive.kwh;
    if (!drive.soc_start || !drive.soc_end) return std::nullopt;
    const auto capacity = measuredKwh && *measuredKwh > 0 ? measuredKwh : originalKwh;
    if (!capacity || *capacity <= 0) return std::nullopt;
    return *capacity * (*drive.soc_start - *drive.soc_end) / 100;
}

std::string focusSummaryText(const Drive& drive, const fields::UnitPreferences& units,
                             std::optional<double> energyKwh) {
    std::vector<std::string> parts;
    if (drive.started_at)
        parts.push_back(formatMonthDay(drive.started_at) + ", " + formatTwoDigitTime(drive.started_at));
    if (drive.distance) parts.push_back(distanceText(drive.distance, units));
    if (drive.started_at && drive.ended_at)
        if (const auto duration = formatDurationMinutes(*drive.ended_at - *drive.started_at))
            parts.push_back(*duration);
    if (energyKwh) parts.push_back(formatNumber(*energyKwh, 1) + " kWh");
    std::string text;
    for (const auto& part : parts) text += (text.empty() ? "" : " \u00b7 ") + part;
    return text;
}

std::string choiceFactsText(const Drive& drive, const fields::UnitPreferences& units) {
    std::string text = distanceText(drive.distance, units);
    if (drive.started_at && drive.ended_at)
        text += "  " +
                std::to_string(static_cast<long long>(std::max(*drive.ended_at - *drive.started_at, 0.0) / 60000)) +
                " min";
    if (drive.soc_start && drive.soc_end)
        text += "  " + formatNumber(*drive.soc_start, 0) + "% \u2192 " + formatNumber(*drive.soc_end, 0) + "%";
    return text;
}

}  // namespace qv::design
