#pragma once
// How the intents put numbers into words: the member's units from the
// server settings, distances, speeds and temperatures spoken and shown,
// percents, lists, the battery sentence, tyre pressures, the end of a
// sentence, the climate temperature rule, and relative times and durations.
// Pure functions; numbers follow the locale of the format context.

#include <optional>
#include <string>
#include <vector>

#include "core/model/ServerSettings.h"
#include "core/text/FormatContext.h"

namespace qv::app::intents {

struct IntentUnits {
    bool metric = false;               // kilometres and km/h; else miles and mph
    bool celsius = false;              // else Fahrenheit
    std::string pressureUnit = "psi";  // "bar", "kPa" or "psi"
    bool operator==(const IntentUnits&) const = default;
};
IntentUnits intentUnits(const ServerSettings* settings);

// What is said and what the card shows.
struct SpokenValue {
    std::string spoken;
    std::string shown;
    bool operator==(const SpokenValue&) const = default;
};

// "161 kilometers" and "161 km"; the spoken one in whole units.
SpokenValue spokenDistance(bool metric, double miles, const FormatContext& context = {});
// "48 km/h", "30 mph".
std::string spokenSpeed(bool metric, double mph, const FormatContext& context = {});
// "21.5 degrees" and "21.5 °C" (half degrees); "70 degrees" and "70 °F".
SpokenValue spokenTemperature(bool celsius, double degreesC, const FormatContext& context = {});

// "a", "a and b", "a, b and c".
std::string spokenList(const std::vector<std::string>& items);
// "80 percent": rounded half away from zero, no grouping.
std::string spokenPercent(double value);
// "It's at 55 percent, with the limit at 80 percent."; empty without a level.
std::string spokenChargeLevel(std::optional<double> level, std::optional<double> limit);
// Trimmed, ending in ".", "!" or "?" (a "." is added otherwise).
std::string spokenSentence(const std::string& text);

// A tyre pressure given in bar, in "psi", "kPa" or (anything else) bar.
std::string pressureText(const std::string& unit, double bar, const FormatContext& context = {});

// The temperature a member said as a bare number, in °C with one decimal,
// and the unit it was read in: the shown unit, else the other, kept only
// within 15–28 °C; otherwise an `IntentError` naming the range in the shown unit.
struct ClimateTemperature {
    double celsius = 0;
    bool readAsCelsius = false;
    bool operator==(const ClimateTemperature&) const = default;
};
ClimateTemperature climateTemperature(double value, bool celsius);

// How long ago `ms` (since 1970) was: "just now" under a minute, else
// "5 minutes ago" (`abbreviated`: "5 min. ago").
std::string relativeAgo(double ms, bool abbreviated, const FormatContext& context = {});
// "1 hour, 35 minutes" (`abbreviated`: "1 hr, 35 min"); hours only from 60
// minutes. Empty when the formatter gives nothing.
std::string durationText(double minutes, bool abbreviated, const FormatContext& context = {});

}  // namespace qv::app::intents
