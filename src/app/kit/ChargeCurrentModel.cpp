#include "app/kit/ChargeCurrentModel.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/text/Format.h"

namespace qv::design {

namespace {
constexpr double kLowestAmps = 5;
constexpr double kPresetFractions[] = {0.25, 0.5, 0.75, 1.0};
// Below this the charger reports no real current.
constexpr double kLeastChargerCurrent = 1;
// Below this the charge power is noise.
constexpr double kLeastChargePower = 0.3;

std::int64_t held(double value) {
    if (std::isnan(value)) return 0;
    // 2^63 is exactly representable; anything at or above it would overflow.
    constexpr double kLimit = 9223372036854775808.0;
    if (value >= kLimit) return std::numeric_limits<std::int64_t>::max();
    if (value < -kLimit) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(value);
}
}  // namespace

std::int64_t roundedWhole(double value) { return held(std::round(value)); }

std::int64_t truncatedWhole(double value) { return held(std::trunc(value)); }

std::string wholeText(double value) { return std::to_string(truncatedWhole(value)); }

double ampsFloor(double ceiling) { return std::min(ceiling, kLowestAmps); }

std::optional<double> acceptAmps(double requested, double current, double ceiling) {
    double rounded = std::round(requested);
    if (std::isnan(rounded)) return std::nullopt;
    double accepted = std::min(std::max(ampsFloor(ceiling), rounded), ceiling);
    if (accepted == current) return std::nullopt;
    return accepted;
}

bool canStepDown(double amps, double ceiling) { return amps > ampsFloor(ceiling); }

bool canStepUp(double amps, double ceiling) { return amps < ceiling; }

std::vector<AmpsPreset> ampsPresets(double ceiling) {
    std::vector<AmpsPreset> presets;
    for (double fraction : kPresetFractions) {
        double amps = std::max(ampsFloor(ceiling), std::round(fraction * ceiling));
        bool seen = std::any_of(presets.begin(), presets.end(), [&](const auto& p) { return p.amps == amps; });
        if (seen) continue;
        std::string label = wholeText(amps) + " A";
        if (amps == ceiling) label = "Max \u00b7 " + label;
        presets.push_back({amps, label});
    }
    return presets;
}

std::string ampsSubtitle(double amps, std::optional<double> car, double ceiling) {
    if (car && *car != amps) return "was " + wholeText(*car) + " A";
    return "up to " + wholeText(ceiling) + " A on this charger";
}

std::string ampsPowerEstimate(double amps, std::optional<double> kwPerAmp) {
    if (!kwPerAmp) return {};
    return " \u00b7 about " + formatNumber(*kwPerAmp * amps, 1) + " kW";
}

std::optional<double> requestedChargeAmps(const Latest* latest) {
    if (!latest || !latest->data || latest->data->empty()) return std::nullopt;
    std::optional<double> found;
    if (auto request = latest->number("ChargeCurrentRequest"); request && *request > 0)
        found = request;
    else if (auto amps = latest->number("ChargeAmps"); amps && *amps > 0)
        found = amps;
    if (!found) return std::nullopt;
    return std::round(*found);
}

bool canAdjustChargeAmps(const Latest* latest, bool charging) {
    if (!charging || !requestedChargeAmps(latest)) return false;
    if (latest->boolean("FastChargerPresent") == true) return false;
    auto dc = latest->number("DCChargingPower");
    return !dc || *dc <= 0;
}

std::optional<double> kwPerAmp(const Latest* latest) {
    if (!latest) return std::nullopt;
    auto current = latest->number("ChargerActualCurrent");
    auto power = latest->chargePower();
    if (!current || *current < kLeastChargerCurrent || !power || *power <= kLeastChargePower) return std::nullopt;
    return *power / *current;
}

}  // namespace qv::design
