#include "app/kit/PowerReadoutsModel.h"

#include <algorithm>
#include <cmath>

#include "core/text/Format.h"

namespace qv::design {

namespace {
constexpr double kLeastScale = 60;
constexpr double kIdleCurrent = 3;      // amperes
constexpr double kRegenSegment = -0.3;  // kW
constexpr double kLeastShare = 0.18;
constexpr double kActive = design::powerflow::kActiveThreshold;
constexpr double kStill = design::powerflow::kStillThreshold;
}  // namespace

double powerBarScale(const DrivingInfo* info) {
    if (!info || !info->peak) return kLeastScale;
    const auto& peak = *info->peak;
    double drain = peak.drainKw ? *peak.drainKw : peak.powerKw.value_or(0);
    double scale = std::max(kLeastScale, drain);
    if (peak.regenKw) scale = std::max(scale, *peak.regenKw);
    return scale;
}

double powerFillFraction(std::optional<double> power, double scale) {
    if (!power || std::isnan(*power)) return 0;
    return std::min(std::fabs(*power) / std::max(scale, 1.0) * 0.5, 0.5);
}

bool powerRegenerating(std::optional<double> power) { return power && *power < -kActive; }

std::string powerFigureText(std::optional<double> power) {
    if (!power) return "\u2014";
    std::string sign;
    if (*power < -kActive)
        sign = "+";
    else if (*power > kActive)
        sign = "\u2212";
    return sign + formatNumber(std::fabs(*power)) + " kW";
}

bool powerFigureUnderlined(const std::optional<Aux>& aux) {
    return aux && (aux->climate || aux->heater || (aux->kw && *aux->kw > kStill));
}

std::optional<MotorSegment> motorSegmentFromSignals(const std::string& label, std::string_view suffix,
                                                    const Latest* latest, std::optional<double> packVoltage) {
    if (!latest) return std::nullopt;
    std::string name(suffix);
    auto current = latest->number("DiMotorCurrent" + name);
    if (!current) return std::nullopt;
    if (std::fabs(*current) < kIdleCurrent) return MotorSegment{label, 0.0, true, false};
    auto voltage = latest->number("DiVBat" + name);
    if (!voltage) voltage = packVoltage;
    if (!voltage) return MotorSegment{label, std::nullopt, false, false};
    double kw = *current * *voltage / 1000;
    return MotorSegment{label, kw, false, kw < kRegenSegment};
}

std::vector<MotorSegment> motorLanesFromSignals(const Latest* latest) {
    auto pack = latest ? latest->number("PackVoltage") : std::nullopt;
    std::vector<MotorSegment> segments;
    if (auto front = motorSegmentFromSignals("F", "F", latest, pack)) segments.push_back(*front);
    auto rearLeft = motorSegmentFromSignals("RL", "REL", latest, pack);
    auto rearRight = motorSegmentFromSignals("RR", "RER", latest, pack);
    if (rearLeft) segments.push_back(*rearLeft);
    if (rearRight) segments.push_back(*rearRight);
    if (!rearLeft && !rearRight) {
        if (auto rear = motorSegmentFromSignals("R", "R", latest, pack)) segments.push_back(*rear);
    }
    return segments;
}

std::vector<double> motorSegmentShares(const std::vector<MotorSegment>& segments) {
    double total = 0;
    for (const auto& segment : segments) total += std::fabs(segment.kw.value_or(0));
    std::vector<double> shares;
    double sum = 0;
    for (const auto& segment : segments) {
        double share = std::max(std::fabs(segment.kw.value_or(0)) / std::max(total, 0.1), kLeastShare);
        shares.push_back(share);
        sum += share;
    }
    for (auto& share : shares) share /= sum;
    return shares;
}

std::string motorSegmentText(const MotorSegment& segment) {
    if (segment.idle) return "idle";
    return (segment.regen ? "+" : "") + formatNumber(std::fabs(segment.kw.value_or(0)), 1);
}

SegmentTextFit fitSegmentText(double room, double labelWidth, double valueWidth) {
    if (valueWidth <= 0) return {labelWidth <= room, false, 1};
    const auto scaleFor = [&](double space) { return std::clamp(space / valueWidth, kSegmentValueLeastScale, 1.0); };
    const double besideLabel = room - labelWidth - kSegmentLabelGap;
    const double shared = scaleFor(besideLabel);
    if (valueWidth * shared <= besideLabel) return {true, true, shared};
    const double alone = scaleFor(room);
    if (valueWidth * alone <= room) return {false, true, alone};
    return {labelWidth <= room, false, 1};
}

}  // namespace qv::design
