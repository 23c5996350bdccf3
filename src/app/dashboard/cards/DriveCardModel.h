#pragma once
// The drive & location card's content: the speed gauge and the readouts
// beside it, the arrival rows, and the texts around the map.

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/dashboard/cards/CardRows.h"
#include "core/model/Car.h"
#include "core/model/Latest.h"

namespace qv::app::pages {

struct SpeedGauge {
    double value = 0;  // in the member's unit
    double maximum = 120;
    std::string unit;  // "mph", "km/h"
    bool operator==(const SpeedGauge&) const = default;
};

struct DriveCardContent {
    SpeedGauge gauge;
    std::vector<CardStat> stats;
    std::vector<CardRow> arrival;
    std::optional<std::pair<double, double>> position;  // latitude, longitude
    std::optional<std::string> caption;                 // "Gear D · heading NE"
    std::string coordinates;                            // "48.85837, 2.29448"
    std::string markerTitle;                            // the car's name, VIN or "Car"
};

DriveCardContent driveCard(const Latest* latest, const Vehicle* car, const fields::UnitPreferences& units);
SpeedGauge speedGauge(const Latest* latest, const fields::UnitPreferences& units);
std::vector<CardStat> motionStats(const Latest* latest);
std::vector<CardRow> arrivalRows(const Latest* latest, const fields::UnitPreferences& units);
std::optional<std::string> motionCaption(const Latest* latest);
std::string coordinateText(double latitude, double longitude);

}  // namespace qv::app::pages
