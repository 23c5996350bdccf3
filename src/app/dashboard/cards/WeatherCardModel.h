#pragma once
// The weather card's rules: the readout of the weather signals where the car
// is parked (condition, temperature, sun and solar figures, the rain
// outlook, sunrise and sunset) and the symbol of its weather code.

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/dashboard/DashFormat.h"
#include "core/model/Latest.h"

namespace qv::app::pages {

struct WeatherReadout {
    std::string condition;
    std::optional<std::string> temperature;
    bool night = false;
    std::optional<std::int64_t> code;
    std::optional<double> sunNow;
    std::optional<double> solar;
    std::optional<double> sunshineToday;
    std::optional<double> sunshineHours;
    std::optional<double> solarToday;
    std::string rainLine;
    std::string rainToday;  // " · today 2.4 mm (30% chance)" or empty
    std::string sunrise;
    std::string sunset;
    std::optional<double> updatedTs;
    bool operator==(const WeatherReadout&) const = default;
};

// Nothing unless the latest values hold a weather signal.
std::optional<WeatherReadout> weatherReadout(const Latest* latest, UnitChoice units);
std::string weatherSymbol(const WeatherReadout& readout);

struct WeatherCardView {
    std::optional<std::string> updatedNote;  // "updated 12m ago"
    std::string symbol;
    std::string condition;
    std::string label;                                         // "21.5 °C · night"
    std::vector<std::pair<std::string, std::string>> figures;  // value, label
    std::string rain;
    std::string footnote;
    bool operator==(const WeatherCardView&) const = default;
};

WeatherCardView weatherCardView(const WeatherReadout& readout, double nowMs);

// No decimal for whole numbers and magnitudes of 100 or more, else one, in
// the member's form with a true minus ("12,5" in German).
std::string shortNumber(double value);

}  // namespace qv::app::pages
