#include "app/design/PowerFlowModel.h"

#include <cmath>
#include <numbers>

#include "core/text/Format.h"

namespace qv::design::powerflow {
namespace {

constexpr double kSlowPeriod = 2.6;
constexpr double kFastPeriod = 0.35;
constexpr double kSpeedUpFrom = 2.0;    // kW
constexpr double kSpeedUpRange = 98.0;  // kW from 2 to 100
constexpr double kIdleDotOpacity = 0.35;
constexpr double kBaseShare = 0.15;
constexpr double kMinimumBase = 0.35;
constexpr const char* kMinus = "\u2212";

}  // namespace

bool regenerating(double power) { return power < -kActiveThreshold; }

Figure powerFigure(double power) {
    Figure figure;
    figure.regen = regenerating(power);
    if (figure.regen)
        figure.sign = "+";
    else if (power > kActiveThreshold)
        figure.sign = kMinus;
    figure.number = formatNumber(std::fabs(power));
    return figure;
}

std::optional<Figure> laneFigure(const MotorLane& lane) {
    if (!lane.kw) return std::nullopt;
    Figure figure;
    figure.regen = *lane.kw < -kActiveThreshold;
    if (figure.regen) figure.sign = "+";
    figure.number = formatNumber(std::fabs(*lane.kw));
    return figure;
}

Parts parts(const Input& input) {
    Parts p;
    p.carGlyph = input.detail == Detail::Core || input.lanes.empty();
    p.lanes = input.detail != Detail::Core && !input.lanes.empty();
    if (input.detail == Detail::Full && input.aux) {
        const Aux& aux = *input.aux;
        const bool showKw = aux.kw && *aux.kw > kStillThreshold;
        p.auxGroup = aux.climate || aux.heater || showKw;
        if (p.auxGroup) {
            p.fan = aux.climate;
            p.heater = aux.heater;
            if (showKw) p.auxText = formatNumber(*aux.kw);
        }
    }
    return p;
}

double period(double power) {
    const double a = std::fabs(power);
    if (!(a > kSpeedUpFrom)) return kSlowPeriod;  // also NaN
    return std::max(kFastPeriod,
                    kSlowPeriod - (kSlowPeriod - kFastPeriod) * std::min((a - kSpeedUpFrom) / kSpeedUpRange, 1.0));
}

std::array<Dot, 3> dots(double power, double t) {
    const double p = period(power);
    const double a = std::fabs(power);
    std::array<Dot, 3> result{};
    for (int i = 0; i < 3; ++i) {
        const double x = t / p + i / 3.0;
        double phase = x - std::floor(x);
        if (regenerating(power)) phase = 1.0 - phase;
        result[i].phase = phase;
        result[i].opacity = a > kActiveThreshold ? std::min(1.0, 4.0 * std::min(phase, 1.0 - phase)) : kIdleDotOpacity;
    }
    return result;
}

bool dotsMove(double power, bool reduceMotion, bool pageActive, bool sceneActive) {
    return std::fabs(power) > kStillThreshold && !reduceMotion && pageActive && sceneActive;
}

bool fanAnimates(bool reduceMotion, bool pageActive, bool sceneActive) {
    return !reduceMotion && pageActive && sceneActive;
}

AuxSplit estimateAuxSplit(const Aux& aux) {
    double total = aux.kw.value_or(0.0);
    if (!(total >= 0)) total = 0;  // negative or not a number
    AuxSplit split;
    split.base = std::min(std::max(kBaseShare * total, kMinimumBase), total);
    const double rest = std::max(0.0, total - split.base);
    if (aux.heater && aux.climate) {
        split.heater = rest * 2.0 / 3.0;
        split.climate = rest / 3.0;
    } else if (aux.heater) {
        split.heater = rest;
    } else if (aux.climate) {
        split.climate = rest;
    } else {
        split.base = total;
    }
    return split;
}

std::array<std::array<double, 2>, 3> motorSpokeDirections() {
    std::array<std::array<double, 2>, 3> directions{};
    const double degrees[] = {-90.0, 30.0, 150.0};
    for (int i = 0; i < 3; ++i) {
        const double r = degrees[i] * std::numbers::pi / 180.0;
        directions[i] = {std::cos(r), std::sin(r)};
    }
    return directions;
}

}  // namespace qv::design::powerflow
