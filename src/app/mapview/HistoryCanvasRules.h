#pragma once
// The history map's rules without widgets: which drives have a route, the
// focused drive's neighbours, and the texts of the focus card and the drive
// choices.

#include <optional>
#include <string>
#include <vector>

#include "core/fields/FieldUnits.h"
#include "core/model/Drive.h"
#include "core/model/HistoryRoutes.h"

namespace qv::design {

// The drives, in their own order, that have a route among `routes`.
std::vector<Drive> routedDrives(const std::vector<Drive>& drives, const std::vector<std::int64_t>& routeIds);
// The chosen drives of a click: the drives, in their order, whose id was hit.
std::vector<Drive> hitDrives(const std::vector<Drive>& drives, const std::vector<std::int64_t>& hitIds);

struct FocusSteps {
    std::optional<std::int64_t> newer;  // the element before, never wrapping
    std::optional<std::int64_t> older;
    int position = 1;  // 1-based; 1 when the drive is not routed
    int count = 0;
};
FocusSteps focusSteps(const std::vector<Drive>& routed, std::int64_t focusId);

std::string startName(const Drive& drive);  // place, else address, else "Start"
std::string endName(const Drive& drive);    // place, else address, else "Finish"
std::string distanceText(std::optional<double> miles, const fields::UnitPreferences& units);
// kWh of the drive, else the level drop times the pack (measured, else original).
std::optional<double> estimatedEnergyUsed(const Drive& drive, std::optional<double> measuredKwh,
                                          std::optional<double> originalKwh);
// "Mar 4, 08:12 · 12.4 km · 22m · 3.1 kWh": the parts that exist.
std::string focusSummaryText(const Drive& drive, const fields::UnitPreferences& units, std::optional<double> energyKwh);
// A row of the choices: "12.4 km · 22 min · 80% → 62%".
std::string choiceFactsText(const Drive& drive, const fields::UnitPreferences& units);

}  // namespace qv::design
