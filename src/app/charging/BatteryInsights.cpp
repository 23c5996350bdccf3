#include "app/charging/BatteryInsights.h"

#include <algorithm>
#include <cctype>

#include "core/text/Ascii.h"
#include "core/text/Format.h"

namespace qv::app::pages {
namespace {

bool isTrue(const Latest& latest, const char* name) { return latest.boolean(name).value_or(false); }

std::string upper(std::string text) {
    for (char& c : text) c = char(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace

bool batteryInsightsShows(const std::optional<BatteryHealth>& battery) {
    return battery && battery->percent && battery->confidence != "unreliable";
}

HealthBadge batteryHealthBadge(const std::optional<std::string>& confidence) {
    const std::string text = !confidence ? std::string("\u2014") : *confidence == "bms" ? "live BMS" : *confidence;
    const bool good = confidence == "good" || confidence == "bms";
    return {upper(text), good ? HealthTone::good : HealthTone::neutral};
}

HealthTone healthGaugeTone(double percent) {
    if (percent >= 90) return HealthTone::good;
    if (percent >= 80) return HealthTone::accent;
    return HealthTone::warning;
}

std::string awakeConsumersText(const std::optional<Latest>& latest) {
    if (!latest) return {};
    std::vector<std::string> names;
    if (isTrue(*latest, "BatteryHeaterOn")) names.push_back("battery heater");
    const bool climate = isTrue(*latest, "ClimateOn");
    const bool preconditioning = isTrue(*latest, "PreconditioningEnabled");
    if (climate) names.push_back("climate");
    if (preconditioning) names.push_back("preconditioning");
    if (isTrue(*latest, "DefrostMode")) names.push_back("defrost");
    const auto sentryText = latest->string("SentryMode");
    if (isTrue(*latest, "SentryMode") || (sentryText && asciiLowered(*sentryText) == "on")) names.push_back("sentry");
    if (!climate && !preconditioning && latest->string("CabinOverheatProtectionMode") == "On")
        names.push_back("cabin protection");
    if (isTrue(*latest, "UserPresent")) names.push_back("someone in the car");
    std::string out;
    for (const auto& name : names) out += (out.empty() ? "" : ", ") + name;
    return out;
}

std::optional<HealthRow> drainNowReading(const std::optional<Latest>& latest, double nowMs) {
    if (!latest || latest->isPackDataOlderThan(10, nowMs)) return std::nullopt;
    const auto voltage = latest->number("PackVoltage");
    const auto current = latest->number("PackCurrent");
    if (!voltage || !current) return std::nullopt;
    const double power = *current * *voltage / -1000;
    if (power > 0.05) {
        const std::string consumers = awakeConsumersText(latest);
        return HealthRow{"Drain now", formatNumber(power, 2) + " kW",
                         consumers.empty() ? std::nullopt : std::optional<std::string>("\u00b7 " + consumers)};
    }
    if (power < -0.05) return HealthRow{"Drain now", formatNumber(-power, 2) + " kW", "charging"};
    return HealthRow{"Drain now", "idle", std::nullopt};
}

std::vector<HealthRow> batteryHealthRows(const BatteryHealth& b, const std::optional<Latest>& latest, bool fahrenheit,
                                         double nowMs) {
    std::vector<HealthRow> rows;
    rows.push_back({"Estimated capacity",
                    b.measuredKwh ? formatNumber(*b.measuredKwh, 1) + " kWh" : "needs more charges", std::nullopt});
    rows.push_back(
        {"When new", b.originalKwh ? formatNumber(*b.originalKwh, 1) + " kWh" : std::string(kMissing), std::nullopt});
    if (b.nominal && b.nominal->label) {
        std::string value = *b.nominal->label;
        if (b.nominal->wheel) value += " \u00b7 " + std::to_string(*b.nominal->wheel) + "\u2033 wheels";
        rows.push_back({"Variant", value, std::nullopt});
    }
    if (b.nominal && b.nominal->cells) rows.push_back({"Cells", *b.nominal->cells, std::nullopt});
    if (b.byCapacity) rows.push_back({"By capacity", formatNumber(*b.byCapacity, 1) + "%", "estimated kWh"});
    if (b.byRange)
        rows.push_back(
            {"By range", formatNumber(*b.byRange, 1) + "%", "vs " + b.range_system.value_or("EPA") + " rating"});
    if (latest) {
        const auto voltage = latest->number("PackVoltage");
        if (voltage && *voltage > 50) {
            const auto current = latest->number("PackCurrent");
            rows.push_back(
                {"Pack voltage", formatNumber(*voltage, 1) + " V",
                 current ? std::optional<std::string>("\u00b7 " + withTrueMinus(formatNumber(*current, 1)) + " A")
                         : std::nullopt});
        }
        if (const auto high = latest->number("ModuleTempMax")) {
            const double low = latest->number("ModuleTempMin").value_or(*high);
            const auto text = [&](double c) {
                return formatNumber(fahrenheit ? c * 9 / 5 + 32 : c) + (fahrenheit ? " \u00b0F" : " \u00b0C");
            };
            rows.push_back({"Battery temp", text(low) + " \u2013 " + text(*high), std::nullopt});
        }
    }
    if (auto drain = drainNowReading(latest, nowMs)) rows.push_back(*drain);
    if (b.sampleCount)
        rows.push_back({"From",
                        std::to_string(*b.sampleCount) + " qualifying charge" + (*b.sampleCount == 1 ? "" : "s"),
                        std::nullopt});
    rows.push_back({"Measured how", b.capacity_note.value_or("Capacity estimate from charging history"), std::nullopt});
    return rows;
}

}  // namespace qv::app::pages
