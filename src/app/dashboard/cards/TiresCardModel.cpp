#include "app/dashboard/cards/TiresCardModel.h"

#include <algorithm>
#include <cctype>

#include "app/dashboard/DashFormat.h"

namespace qv::app::pages {

namespace {

constexpr std::array<const char*, 4> kCorners{"Fl", "Fr", "Rl", "Rr"};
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

std::int64_t lowTireCount(const Latest* latest) {
    if (const auto reported = latest ? latest->number("TpmsSoftWarnings") : std::nullopt; reported && *reported > 0)
        if (const auto whole = wholeNumber(*reported); whole && *whole > 0) return *whole;
    std::int64_t count = 0;
    for (const char* corner : kCorners) count += softWarning(latest, corner) ? 1 : 0;
    return count;
}

std::string tyreToneLabel(TyreTone tone) {
    switch (tone) {
        case TyreTone::Good:
            return "OK";
        case TyreTone::Warn:
            return "Check";
        case TyreTone::Crit:
            return "Low";
        case TyreTone::None:
            break;
    }
    return "";
}

std::optional<TyreCardContent> tiresCard(const Latest* latest, const fields::UnitPreferences& units) {
    TyreCardContent content;
    bool anyPressure = false;
    for (std::size_t i = 0; i < kCorners.size(); ++i) {
        content.tyres[i] = tireReading(latest, kCorners[i]);
        content.pressureTexts[i] = cardPressure(units, content.tyres[i].pressure);
        anyPressure = anyPressure || content.tyres[i].pressure.has_value();
    }
    if (!anyPressure) return std::nullopt;
    content.unit = units.pressure;
    const ColdPressure front = coldPressureReference(latest, true);
    const ColdPressure rear = coldPressureReference(latest, false);
    content.caption = "recommended " + cardPressure(units, front.bar) + " front · " + cardPressure(units, rear.bar) +
                      " rear " + units.pressure;
    // Named whenever either axle's figure is the default rather than the car's own.
    if (front.isDefault || rear.isDefault) content.caption += " · door-card default";
    if (const std::int64_t low = lowTireCount(latest); low > 0)
        content.lowWarning =
            low == 1 ? std::string("1 tire low on pressure") : std::to_string(low) + " tires low on pressure";
    return content;
}

}  // namespace qv::app::pages
