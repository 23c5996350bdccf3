#include "app/charging/ChargeSheetTexts.h"

#include <QString>

#include "app/charging/ChargeTexts.h"
#include "core/model/Derived.h"
#include "core/text/Format.h"

namespace qv::app::pages {
namespace {

std::string caseFolded(std::string text) { return QString::fromStdString(text).toLower().toStdString(); }

}  // namespace

std::string sheetTitle(const ChargeSessionFull& s) {
    if (s.site_type == "supercharger" && s.location) return *s.location;
    if (s.place) return *s.place;
    if (s.address) return *s.address;
    if (s.location) return *s.location;
    return humanizedSiteType(s.site_type.value_or("Charge"));
}

std::optional<std::string> sheetSiteKind(const ChargeSessionFull& s) {
    if (!s.site_type || s.site_type->empty() || *s.site_type == "unknown") return std::nullopt;
    const std::string kind = humanizedSiteType(*s.site_type);
    if (caseFolded(kind) == caseFolded(sheetTitle(s))) return std::nullopt;
    return kind;
}

std::optional<std::string> sheetCostText(const ChargeSessionFull& s) {
    const auto money = sessionMoney(s);
    if (!money) return std::nullopt;
    if (money->amount > 0 || (money->amount == 0 && s.cost_source == "tesla"))
        return formatCurrency(money->amount, money->currency);
    return std::nullopt;
}

std::optional<std::string> sheetCostPerKwhText(const ChargeSessionFull& s) {
    const auto money = sessionMoney(s);
    if (!money || !(money->amount > 0) || !s.kwh || !(*s.kwh > 0)) return std::nullopt;
    return formatCurrency(money->amount / *s.kwh, money->currency);
}

std::optional<std::string> sheetAveragePowerText(const ChargeSessionFull& s) {
    if (!s.started_at || !s.ended_at || !(*s.started_at < *s.ended_at) || !s.kwh) return std::nullopt;
    return formatNumber(*s.kwh / ((*s.ended_at - *s.started_at) / 3'600'000), 2) + " kW";
}

std::vector<SheetStat> sheetStats(const ChargeSessionFull& s,
                                  const std::function<std::string(double miles)>& formatDistance) {
    std::vector<SheetStat> out;
    const auto add = [&](SheetStat stat) {
        if (!stat.value.empty() && stat.value != kMissing) out.push_back(std::move(stat));
    };
    if (auto power = sheetAveragePowerText(s)) add({"Average power", *power, std::nullopt, "bolt.fill"});
    if (s.miles_added && *s.miles_added > 0 && (!s.soc_start || !s.soc_end))
        add({"Range added", formatDistance(*s.miles_added), std::nullopt, "road.lanes"});
    if (s.kwh && s.soc_start && s.soc_end && *s.soc_start < *s.soc_end) {
        const double points = *s.soc_end - *s.soc_start;
        add({"Energy per %", formatNumber(*s.kwh / points, 3) + " kWh/%", std::nullopt, "percent"});
        if (points >= 12)
            add({"Input per 100% SOC", formatNumber(*s.kwh / points * 100, 1) + " kWh",
                 "Includes losses; not usable capacity", "battery.100percent"});
    }
    const char* efficiencySymbol = "gauge.with.dots.needle.67percent";
    if (s.efficiency && *s.efficiency > 0) {
        std::optional<std::string> note;
        if (s.charger_input_kwh && s.charger_battery_kwh)
            note = "AC input " + formatNumber(*s.charger_input_kwh, 2) + " \u2192 battery " +
                   formatNumber(*s.charger_battery_kwh, 2) + " kWh, matched interval";
        add({"Charger efficiency", formatNumber(*s.efficiency * 100) + "%", note, efficiencySymbol});
    } else if (s.efficiency_reason == "dc") {
        add({"Charger efficiency", "Not measured", "On DC fast charging the conversion happens inside the charger",
             efficiencySymbol, true});
    } else if (s.kwh && *s.kwh > 0.5) {
        add({"Charger efficiency", "Not measured", "No paired AC and battery energy readings", efficiencySymbol, true});
    }
    if (auto perKwh = sheetCostPerKwhText(s)) add({"Cost per kWh", *perKwh, std::nullopt, "tag.fill"});
    return out;
}

bool sheetHasCurve(const ChargeSessionFull& s) { return s.kwh && *s.kwh > 0.3 && s.started_at && s.ended_at; }

}  // namespace qv::app::pages
