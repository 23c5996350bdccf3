#include "app/settings/UnitPresets.h"

#include "core/model/ServerSettings.h"

namespace qv::app::pages {

namespace {

const UnitSelection kMetricUnits{"km", "C", "bar"};
const UnitSelection kImperialUnits{"mi", "F", "psi"};

}  // namespace

std::string unitPreset(const UnitSelection& units) {
    if (units == kMetricUnits) return kPresetMetric;
    if (units == kImperialUnits) return kPresetImperial;
    return kPresetCustom;
}

std::optional<UnitSelection> presetUnits(std::string_view preset) {
    if (preset == kPresetMetric) return kMetricUnits;
    if (preset == kPresetImperial) return kImperialUnits;
    return std::nullopt;
}

UnitSelection unitsOf(const ServerSettings& settings) {
    UnitSelection units;
    if (settings.units_distance == "km") units.distance = "km";
    if (settings.units_temp == "C") units.temperature = "C";
    if (settings.units_pressure == "bar" || settings.units_pressure == "kPa") units.pressure = *settings.units_pressure;
    return units;
}

std::vector<UnitChange> unitChanges(const UnitSelection& before, const UnitSelection& after) {
    std::vector<UnitChange> changes;
    if (before.distance != after.distance) changes.push_back({kUnitsDistanceKey, after.distance});
    if (before.temperature != after.temperature) changes.push_back({kUnitsTemperatureKey, after.temperature});
    if (before.pressure != after.pressure) changes.push_back({kUnitsPressureKey, after.pressure});
    return changes;
}

}  // namespace qv::app::pages
