#include "app/dashboard/cards/BatteryCardModel.h"

#include "app/dashboard/DashFormat.h"
#include "core/model/Derived.h"
#include "core/text/Format.h"

namespace qv::app::pages {

std::vector<CardStat> batteryStats(const Latest* latest) {
    std::vector<CardStat> stats;
    if (!latest) return stats;
    const auto level = latest->number("BatteryLevel");
    const auto usable = latest->number("Soc");
    if (level) stats.push_back({percentFormat(*level), "charge", false});
    if (level && usable && *usable != *level) stats.push_back({percentFormat(*usable), "usable", true});
    if (latest->isCharging())
        if (const auto minutes = latest->minutesToFull()) stats.push_back({formatMinutes(*minutes), "to limit", true});
    return stats;
}

std::string limitCaption(double chargeLimit) { return "limit " + wholeText(chargeLimit) + "%"; }

std::string percentFormat(double value) { return formatNumberWithSuffix(value, "%"); }

BatteryCardContent batteryCard(const PackInputs& in, double chargeLimit) {
    BatteryCardContent content;
    content.stats = batteryStats(in.latest);
    if (in.latest && in.latest->number("ChargeLimitSoc"))
        content.limit = LimitRow{in.latest->number("BatteryLevel").value_or(0), chargeLimit, in.latest->isCharging(),
                                 limitCaption(chargeLimit)};
    content.rows = rangeRows(in);
    const auto energy = energyRows(in);
    content.rows.insert(content.rows.end(), energy.begin(), energy.end());
    return content;
}

}  // namespace qv::app::pages
