#include "app/diagnosis/HealthIndex.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "core/text/Format.h"

namespace qv::app::pages {

using design::QVTone;

HeroFigures heroFigures(const DiagnosisInputs& in) {
    HeroFigures hero;
    hero.spread = brickSpreadMv(in);
    hero.tMax = in.number("ModuleTempMax");
    hero.tMin = in.number("ModuleTempMin");
    hero.iso = in.number("IsolationResistance");
    hero.packKw = packPowerKw(in);
    hero.energyRemaining = in.number("EnergyRemaining");
    if (in.battery) hero.batteryPercent = in.battery->percent;
    hero.busy = packBusy(in);
    for (const auto& read : motorReads(in)) {
        HeroMotor motor{read.name, read.amps, read.kw, read.idle, std::nullopt};
        // The hero names the heat sink's temperature, not the stator's.
        if (read.heat) motor.heatText = temperatureText(in, read.heat);
        hero.motors.push_back(std::move(motor));
    }
    hero.fahrenheit = in.fahrenheit();
    return hero;
}

std::vector<double> healthScores(const HeroFigures& hero) {
    std::vector<double> scores;
    if (hero.spread) scores.push_back(*hero.spread < 80 ? 1.0 : *hero.spread < 150 ? 0.55 : 0.2);
    if (hero.tMax) {
        const double t = *hero.tMax;
        if (hero.busy)
            scores.push_back(t < 50 ? 1.0 : t < 58 ? 0.7 : 0.35);
        else
            scores.push_back(t < 45 ? 1.0 : t < 55 ? 0.75 : 0.4);
    }
    if (hero.iso) scores.push_back(*hero.iso >= 2000 ? 1.0 : *hero.iso >= 500 ? 0.6 : 0.2);
    if (hero.batteryPercent) scores.push_back(std::clamp((*hero.batteryPercent - 60) / 35, 0.2, 1.0));
    return scores;
}

std::optional<double> healthIndex(const HeroFigures& hero) {
    const auto scores = healthScores(hero);
    if (scores.empty()) return std::nullopt;
    return std::accumulate(scores.begin(), scores.end(), 0.0) / double(scores.size());
}

Verdict healthVerdict(std::optional<double> index) {
    if (!index) return {QVTone::Neutral, "gathering data"};
    if (*index > 0.85) return {QVTone::Good, "everything checks out"};
    if (*index > 0.6) return {QVTone::Warning, "worth keeping an eye on"};
    return {QVTone::Critical, "needs attention"};
}

std::optional<int> healthIndexNumber(std::optional<double> index) {
    if (!index) return std::nullopt;
    return int(std::round(*index * 100));
}

std::string healthSpokenLabel(std::optional<double> index) {
    const auto number = healthIndexNumber(index);
    return "Health index " + (number ? std::to_string(*number) : std::string("unknown")) + " out of 100, " +
           healthVerdict(index).text;
}

std::vector<Brick> heroBricks(std::optional<int> spreadMv) {
    const double a = spreadMv ? std::min(double(*spreadMv) / 200, 1.0) : 0;
    std::vector<Brick> bricks;
    for (int i = 0; i < 24; ++i) {
        const double w = 0.5 * std::sin(1.7 * i) + 0.5 * std::sin(0.6 * i);
        const double height = std::clamp((a * w * 34 + 46) / 100, 0.06, 1.0);
        bricks.push_back({height, a > 0.4 && std::fabs(w) > 0.75});
    }
    return bricks;
}

double temperatureStripPosition(std::optional<double> tMax) {
    if (!tMax) return 0;
    return std::clamp((*tMax + 10) / 70, 0.0, 1.0);
}

namespace {

HeroFact packPowerFact(double kw) {
    const std::string magnitude = formatNumber(std::fabs(kw), 2) + " kW";
    if (kw > 0.05) return {"\u2212" + magnitude, " out"};
    if (kw < -0.05) return {"+" + magnitude, " in"};
    return {magnitude, " at rest"};
}

}  // namespace

std::string heroPackPowerText(double kw) {
    const auto fact = packPowerFact(kw);
    return fact.value + fact.suffix;
}

std::vector<HeroFact> heroFacts(const HeroFigures& figures) {
    std::vector<HeroFact> facts;
    if (figures.spread)
        facts.push_back({std::to_string(*figures.spread) + " mV", " cell spread"});
    else
        facts.push_back({"", "cell spread \u2014"});
    if (figures.energyRemaining) facts.push_back({formatNumber(*figures.energyRemaining, 1) + " kWh", " in the pack"});
    if (figures.packKw) facts.push_back(packPowerFact(*figures.packKw));
    return facts;
}

std::string heroMotorValueText(const HeroMotor& motor) {
    if (motor.idle) return "idle";
    if (!motor.kw) return formatNumber(motor.amps) + " A";
    return std::string(*motor.kw < -0.3 ? "+" : "") + formatNumber(std::fabs(*motor.kw), 1) + " kW";
}

}  // namespace qv::app::pages
