#pragma once
// The dashboard's climate card apart from its widgets: the readouts, the
// climate details, the set point in the member's unit, the six command
// chips, the seat rows and the Anti Mold row's texts. Everything is read
// from the car's latest values on each update.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/model/Car.h"
#include "core/model/Latest.h"

namespace qv::app::pages {

// A signal with a value (a JSON null does not count), of any kind.
bool climateHasField(const Latest* latest, std::string_view name);
bool climateOn(const Latest* latest);

struct ClimateDetail {
    std::string label;
    std::string value;
    bool operator==(const ClimateDetail&) const = default;
};
std::vector<ClimateDetail> climateDetails(const Latest* latest, bool canControl, bool fahrenheit);

struct ClimateChip {
    std::string title;
    bool on = false;
    std::string command;
    std::map<std::string, JSONValue> args;
    bool operator==(const ClimateChip&) const = default;
};
std::vector<ClimateChip> climateChips(const Latest* latest);

// The set point in the member's unit (°F whole, °C as it is) and back.
double setPointShown(double celsius, bool fahrenheit);
double setPointCelsius(double shown, bool fahrenheit);
// A step button: the new Celsius set point, absent at a bound.
std::optional<double> steppedSetPoint(double celsius, int direction, bool fahrenheit);
// What is committed: the nearest half degree, halves away from zero.
double committedCelsius(double celsius);

enum class SeatMode { vent, heat };
struct ClimateSeatTile {
    int pos = 0;
    std::string label;
    int level = 0;
    SeatMode mode = SeatMode::heat;
    bool operator==(const ClimateSeatTile&) const = default;
};
struct ClimateSeats {
    bool picker = false;  // ventilation is supported
    bool showsVentilation = false;
    std::vector<ClimateSeatTile> front;
    std::vector<ClimateSeatTile> rear;
    std::string hint;
    bool shown() const { return !front.empty() || !rear.empty(); }
};
// `mode` is the member's choice; absent counts as ventilation where supported.
ClimateSeats climateSeats(const Latest* latest, std::optional<SeatMode> mode);

struct ClimateSeatCommand {
    std::string command;
    std::map<std::string, JSONValue> args;
    std::string title;
    bool operator==(const ClimateSeatCommand&) const = default;
};
ClimateSeatCommand climateSeatCommand(const ClimateSeatTile& tile, int bar);

std::string antiMoldRowSubtitle(std::optional<std::int64_t> minutesLeft, const AntiMoldSummary& summary);

}  // namespace qv::app::pages
