#pragma once
// The hero's figures: one score per known input, their mean as the health
// index with its verdict, the row of bricks that follows the cell spread, the
// strip position of the hottest module, and the pack and motor texts.

#include <optional>
#include <string>
#include <vector>

#include "app/diagnosis/DiagnosisReadings.h"
#include "app/diagnosis/DiagnosisRowSpec.h"

namespace qv::app::pages {

struct HeroMotor {
    std::string name;
    double amps = 0;
    std::optional<double> kw;
    bool idle = false;
    std::optional<std::string> heatText;  // the heat-sink temperature, with its unit
    bool operator==(const HeroMotor&) const = default;
};

struct HeroFigures {
    std::optional<int> spread;
    std::optional<double> tMax;
    std::optional<double> tMin;
    std::optional<double> iso;
    std::optional<double> packKw;
    std::optional<double> energyRemaining;
    std::optional<double> batteryPercent;
    bool busy = false;
    std::vector<HeroMotor> motors;
    bool fahrenheit = false;
    bool operator==(const HeroFigures&) const = default;
};

HeroFigures heroFigures(const DiagnosisInputs& in);

std::vector<double> healthScores(const HeroFigures& hero);
std::optional<double> healthIndex(const HeroFigures& hero);
// "gathering data", "everything checks out", "worth keeping an eye on", "needs attention".
Verdict healthVerdict(std::optional<double> index);
// The one whole number both shown and spoken: index × 100, halves away from zero.
std::optional<int> healthIndexNumber(std::optional<double> index);
// "Health index 85 out of 100, worth keeping an eye on".
std::string healthSpokenLabel(std::optional<double> index);

struct Brick {
    double height = 0.46;  // of the full bar, 0.06 … 1
    bool hot = false;
};
std::vector<Brick> heroBricks(std::optional<int> spreadMv);

// Where the hottest module sits on the −10 °C … 60 °C strip, 0 … 1.
double temperatureStripPosition(std::optional<double> tMax);

// "−12.3 kW out", "+7.2 kW in", "0.03 kW at rest".
std::string heroPackPowerText(double kw);
// One item of the facts line: the value set apart, then its muted suffix
// ("19 mV" + " cell spread"). Without a spread the value is empty.
struct HeroFact {
    std::string value;
    std::string suffix;
    bool operator==(const HeroFact&) const = default;
};
std::vector<HeroFact> heroFacts(const HeroFigures& figures);

// "idle", "12 A", "+0.3 kW", "42 kW".
std::string heroMotorValueText(const HeroMotor& motor);

}  // namespace qv::app::pages
