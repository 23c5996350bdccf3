#include "app/dashboard/cards/TiresCardModel.h"

#include <algorithm>
#include <cctype>

#include "app/dashboard/DashFormat.h"

namespace qv::app::pages {

namespace {

constexpr std::array<const char*, 4> kCorners{"Fl", "Fr", "Rl", "Rr"};
bool softWarning(const Latest* latest, const std::string& corner) {
    return latest && latest->boolean("TpmsSoftWarning" + corner).value_or(false);
}

}  // namespace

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
