#include "app/dashboard/cards/HealthCardModel.h"

#include "core/text/Format.h"

namespace qv::app::pages {

namespace {
constexpr double kGoodPercent = 90;
constexpr double kFairPercent = 80;
constexpr double kLiveVoltage = 50;

std::string kwhUsable(std::optional<double> kwh) {
    return kwh ? formatNumber(*kwh) + " kWh usable" : std::string(kMissing);
}
}  // namespace

HealthTone healthTone(double percent) {
    if (percent >= kGoodPercent) return HealthTone::Good;
    if (percent >= kFairPercent) return HealthTone::Accent;
    return HealthTone::Amber;
}

std::string healthConfidenceCaption(const std::string& confidence, std::int64_t count) {
    const std::string n = std::to_string(count);
    if (confidence == "bms") return "read from the BMS";
    if (confidence == "good" || confidence == "fair") return "measured over " + n + " charges";
    if (confidence == "low") return "only " + n + " charge measured so far";
    if (confidence == "indirect") return "estimated from rated range";
    return "not enough data yet";
}

std::vector<CardRow> healthRows(const PackInputs& in) {
    std::vector<CardRow> rows;
    const BatteryHealth empty;
    const BatteryHealth& b = in.battery ? *in.battery : empty;
    rows.push_back({"Estimated capacity", kwhUsable(b.measuredKwh), {}, {}});
    rows.push_back({"When new", kwhUsable(b.originalKwh), {}, {}});
    if (b.measuredKwh && b.originalKwh)
        rows.push_back({"Lost", withTrueMinus(formatNumber(*b.originalKwh - *b.measuredKwh)) + " kWh", {}, {}});
    rows.push_back(chargerEfficiencyRow(b));
    if (b.byCapacity) rows.push_back({"By capacity", formatNumber(*b.byCapacity) + "% · estimated kWh", {}, {}});
    if (b.byRange)
        rows.push_back({"By range", formatNumber(*b.byRange) + "% · vs " + b.range_system.value_or("EPA"), {}, {}});
    if (b.nominal && b.nominal->label) {
        std::string variant = *b.nominal->label;
        if (b.nominal->wheel) variant += " · " + std::to_string(*b.nominal->wheel) + "″";
        rows.push_back({"Variant", variant, {}, {}});
    }
    if (const auto volts = in.latest ? in.latest->number("PackVoltage") : std::nullopt;
        volts && *volts > kLiveVoltage) {
        std::string value = localeFixedText(*volts, 1) + " V";
        if (const auto amps = in.latest->number("PackCurrent")) value += " · " + signedFixedText(*amps, 1) + " A";
        rows.push_back({"Pack voltage", value, {}, {}});
    }
    if (const auto span = moduleTempSpan(in.latest, in.units)) rows.push_back({"Battery temp", *span, {}, {}});
    if (const auto flow = packFlowText(in)) rows.push_back({"Drain now", flow->value, flow->note, {}});
    return rows;
}

std::optional<HealthTrend> healthTrend(const BatteryHealth& battery) {
    if (!battery.history || battery.history->size() < 2) return std::nullopt;
    HealthTrend trend;
    for (const auto& point : *battery.history) trend.points.push_back({point.t, point.kwh});
    trend.whenNew = battery.originalKwh;
    if (battery.originalKwh) trend.whenNewLabel = "new " + formatNumber(*battery.originalKwh);
    return trend;
}

HealthCardContent healthCard(const PackInputs& in) {
    HealthCardContent content;
    const BatteryHealth* b = in.battery;
    if (b && b->confidence == "unreliable") {
        content.body = HealthBody::Unreliable;
        content.message = kHealthUnreliableText;
        content.rows = healthRows(in);
        return content;
    }
    if (!b || !b->percent) {
        content.body = HealthBody::Waiting;
        content.message = kHealthWaitingText;
        return content;
    }
    content.body = HealthBody::Full;
    content.percent = *b->percent;
    content.tone = healthTone(*b->percent);
    content.rows = healthRows(in);
    content.trend = healthTrend(*b);
    if (b->confidence) content.captions.push_back(healthConfidenceCaption(*b->confidence, b->sampleCount.value_or(0)));
    if (b->capacity_note) content.captions.push_back(*b->capacity_note);
    return content;
}

}  // namespace qv::app::pages
