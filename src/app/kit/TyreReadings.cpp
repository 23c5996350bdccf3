#include "app/kit/TyreReadings.h"

#include <algorithm>
#include <cctype>

namespace qv::design {
namespace {

constexpr double kCritBelow = -0.4;
constexpr double kWarnBelow = -0.2;
constexpr double kWarnAbove = 0.35;
constexpr double kDefaultBar = 2.9;
constexpr double kCybertruckBar = 3.45;
// Pressures are sent to a few decimals: 2.5 − 2.9 must count as −0.4 although
// the doubles make it −0.39999….
constexpr double kBarSlack = 1e-9;

bool softWarning(const Latest* latest, const std::string& corner) {
    return latest && latest->boolean("TpmsSoftWarning" + corner).value_or(false);
}

}  // namespace

double doorCardPressure(const Latest* latest) {
    std::string type = latest ? latest->string("CarType").value_or("") : "";
    std::transform(type.begin(), type.end(), type.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return type.find("cybertruck") != std::string::npos ? kCybertruckBar : kDefaultBar;
}

ColdPressure coldPressureReference(const Latest* latest, bool frontAxle) {
    const auto reported = latest ? latest->number(frontAxle ? "TpmsRcpFront" : "TpmsRcpRear") : std::nullopt;
    if (reported && *reported > 0) return {*reported, false};
    return {doorCardPressure(latest), true};
}

TyreReading tireReading(const Latest* latest, const std::string& corner) {
    TyreReading reading{corner, latest ? latest->number("TpmsPressure" + corner) : std::nullopt, std::nullopt,
                        TyreTone::None};
    if (!reading.pressure) return reading;
    const double delta = *reading.pressure - coldPressureReference(latest, corner.starts_with("F")).bar;
    reading.delta = delta;
    if (delta <= kCritBelow + kBarSlack)
        reading.tone = TyreTone::Crit;
    else if (softWarning(latest, corner) || delta <= kWarnBelow + kBarSlack || delta >= kWarnAbove - kBarSlack)
        reading.tone = TyreTone::Warn;
    else
        reading.tone = TyreTone::Good;
    return reading;
}

std::vector<TyreReading> tireReadings(const Latest* latest) {
    return {tireReading(latest, "Fl"), tireReading(latest, "Fr"), tireReading(latest, "Rl"), tireReading(latest, "Rr")};
}

}  // namespace qv::design

namespace qv::design {

std::string tyreCornerName(const std::string& corner) {
    if (corner == "Fl") return "Front left";
    if (corner == "Fr") return "Front right";
    if (corner == "Rl") return "Rear left";
    if (corner == "Rr") return "Rear right";
    return corner;
}

std::string tyreDifferenceText(std::optional<double> delta, const std::string& magnitudeText, const std::string& unit) {
    if (!delta) return "Not reported";
    return std::string(*delta >= 0 ? "+" : "\u2212") + magnitudeText + " " + unit;
}

std::string tyreBadgeText(TyreTone tone) {
    if (tone == TyreTone::Warn) return "Adjust";
    if (tone == TyreTone::Crit) return "Low";
    return {};
}

}  // namespace qv::design
