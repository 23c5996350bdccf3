#pragma once
// The charging-current control's rules apart from its widget: the range and
// steps of the current, its preset chips and texts, and the readers that
// decide whether a page offers the control.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/model/Latest.h"

namespace qv::design {

// Rounds halves away from zero and holds the result to the 64-bit range
// (NaN reads as 0), so that no reading can overflow the conversion.
std::int64_t roundedWhole(double value);
// Drops the fraction, held to the 64-bit range the same way.
std::int64_t truncatedWhole(double value);
// Digits only, no grouping: "32".
std::string wholeText(double value);

// The lowest current offered: 5 A, or the ceiling when that is lower.
double ampsFloor(double ceiling);
// The accepted current for a request: rounded, held to floor … ceiling.
// Absent when it equals the current value (nothing to write, nothing to send).
std::optional<double> acceptAmps(double requested, double current, double ceiling);

bool canStepDown(double amps, double ceiling);
bool canStepUp(double amps, double ceiling);

struct AmpsPreset {
    double amps = 0;
    std::string label;  // "16 A", "Max · 32 A"
    bool operator==(const AmpsPreset&) const = default;
};
// A quarter, half, three quarters and all of the ceiling, raised to the
// floor, without repeats.
std::vector<AmpsPreset> ampsPresets(double ceiling);

// "was 16 A" while the car still has another value, else "up to 32 A on this charger".
std::string ampsSubtitle(double amps, std::optional<double> car, double ceiling);
// " · about 11 kW", or empty without a kW-per-amp figure.
std::string ampsPowerEstimate(double amps, std::optional<double> kwPerAmp);

// The current the car requests, in whole amps.
std::optional<double> requestedChargeAmps(const Latest* latest);
// Offered only while AC charging runs.
bool canAdjustChargeAmps(const Latest* latest, bool charging);
// kW per amp of the running AC charge.
std::optional<double> kwPerAmp(const Latest* latest);

}  // namespace qv::design
