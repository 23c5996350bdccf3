#pragma once
// What the power-flow readout shows, apart from drawing it: the sign and
// colour of each figure, which groups appear, the dot timeline and the split
// of the auxiliary power. Power is in kW, positive while the battery
// supplies power, negative while it takes power in (regeneration, charging).

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace qv::design::powerflow {

// Above this magnitude the car is drawing or regenerating; within it, idle.
inline constexpr double kActiveThreshold = 0.5;
// Below this magnitude (inclusive) nothing moves and aux power is not shown.
inline constexpr double kStillThreshold = 0.05;

struct Aux {
    std::optional<double> kw;  // everything that isn't a drive motor
    bool climate = false;
    bool heater = false;
    bool operator==(const Aux&) const = default;
};

struct MotorLane {
    std::string label;  // "R", "F"
    std::optional<double> kw;
    bool operator==(const MotorLane&) const = default;
};

enum class Detail { Full, Lanes, Core };

struct Input {
    double power = 0;
    std::vector<MotorLane> lanes;
    std::optional<Aux> aux;
    Detail detail = Detail::Full;
};

// A figure as shown: a sign ("+", "−" or none), the number, and whether it
// takes the regeneration colour.
struct Figure {
    std::string sign;
    std::string number;
    bool regen = false;
    std::string text() const { return sign + number; }
};

bool regenerating(double power);  // power < −0.5

// "+" while regenerating, "−" (U+2212) while discharging, none when idle;
// the number is the magnitude. The caller appends " kW".
Figure powerFigure(double power);
// Absent when the motor reports nothing (the motor glyph shows instead);
// "+" only for regeneration, never a minus.
std::optional<Figure> laneFigure(const MotorLane& lane);

// Which parts of the row are shown.
struct Parts {
    bool carGlyph = false;
    bool lanes = false;
    bool auxGroup = false;
    bool fan = false;
    bool heater = false;
    std::optional<std::string> auxText;  // the aux kW without unit
};
Parts parts(const Input& input);

// Seconds for one dot to cross: 2.6 s up to 2 kW, shortening linearly to
// 0.35 s at 100 kW and beyond.
double period(double power);

struct Dot {
    double phase = 0;  // 0 at the battery end, 1 at the car end
    double opacity = 0;
};
// The three dots at time t (seconds on any steady clock: positions derive
// from the clock, so a paused line resumes without an accumulated offset).
std::array<Dot, 3> dots(double power, double t);

// Whether the dot timeline runs.
bool dotsMove(double power, bool reduceMotion, bool pageActive, bool sceneActive);
// Whether the fan of the aux group plays its effect (power plays no part).
bool fanAnimates(bool reduceMotion, bool pageActive, bool sceneActive);

struct AuxSplit {
    double heater = 0;
    double climate = 0;
    double base = 0;
};
// The car reports no power per auxiliary system, so this estimates it: the
// base load is 15 % of the total but at least 0.35 kW and never more than
// the total; heater and climate share the rest 2:1.
AuxSplit estimateAuxSplit(const Aux& aux);

// The motor glyph's spokes: unit directions from the centre, y downwards.
std::array<std::array<double, 2>, 3> motorSpokeDirections();

}  // namespace qv::design::powerflow
