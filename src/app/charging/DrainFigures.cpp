#include "app/charging/DrainFigures.h"

#include <algorithm>
#include <cmath>

#include "core/text/Format.h"

namespace qv::app::pages {

bool drainCardShows(const std::optional<DrainReport>& report) {
    if (!report) return false;
    const auto hasStretches = [](const std::optional<DrainSide>& side) {
        return side && side->segments && *side->segments > 0;
    };
    return hasStretches(report->asleep) || hasStretches(report->online);
}

std::vector<DrainPart> drainParts(const DrainReport& report) {
    const DrainConsumers consumers = report.consumers.value_or(DrainConsumers{});
    const std::optional<double> asleep = report.asleep ? report.asleep->kwh : std::nullopt;
    const struct {
        const char* id;
        const char* label;
        std::optional<double> kwh;
    } candidates[] = {
        {"asleep", "Asleep", asleep},
        {"climate", "Climate", report.consumers ? consumers.climate : std::nullopt},
        {"heater", "Battery heater", report.consumers ? consumers.heater : std::nullopt},
        {"sentry", "Sentry", report.consumers ? consumers.sentry : std::nullopt},
        {"cabin", "Cabin protection", report.consumers ? consumers.cabin : std::nullopt},
        {"other", "Computer & idle", report.consumers ? consumers.other : std::nullopt},
    };
    std::vector<DrainPart> out;
    for (const auto& c : candidates)
        if (c.kwh && *c.kwh > 0.005) out.push_back({c.id, c.label, *c.kwh});
    return out;
}

std::string drainMethodCaption(const std::optional<std::string>& method) {
    if (method == "bms") return "BMS measured";
    if (method == "level") return "from battery level";
    return "while awake only";
}

// A figure keeps its unit on its line ("118 hours" never breaks into "118"
// and "hours"): a narrow tile wraps the caption between its parts only. The
// hours are a word, since the tile's caption is shown in capitals.
std::string drainSideLabel(const std::string& name, double hours, std::optional<double> wAvg) {
    constexpr std::string_view kKeep = "\u00a0";  // no-break space
    const std::string shownHours = formatNumber(hours, 0);
    std::string out = name + " \u00b7 " + shownHours + std::string(kKeep) + (shownHours == "1" ? "hour" : "hours");
    if (wAvg) out += " \u00b7 " + formatNumber(*wAvg, 0) + std::string(kKeep) + "W";
    return out;
}

std::string drainPeriodText(const DrainReport& report, double windowFrom, double windowTo) {
    const double end = report.to.value_or(windowTo);
    const double start = report.from.value_or(windowFrom);
    const double days = std::max((end - start) / 86'400'000, 1.0 / 24);
    return formatNumber(days, days < 2 ? 1 : 0) + " day" + (days >= 1.5 ? "s" : "");
}

DrainSummary drainSummary(const DrainReport& report, std::optional<double> packKwh, double windowFrom,
                          double windowTo) {
    DrainSummary summary;
    summary.parts = drainParts(report);
    double sum = 0;
    double asleep = 0;
    for (const auto& part : summary.parts) {
        sum += part.kwh;
        if (part.id == "asleep") asleep = part.kwh;
    }
    summary.ringTotal = sum > 0 ? sum : report.total.value_or(0);
    summary.asleepPct = summary.ringTotal > 0 ? int(std::round(asleep / summary.ringTotal * 100)) : 0;
    summary.periodText = drainPeriodText(report, windowFrom, windowTo);
    summary.methodCaption = drainMethodCaption(report.method);
    if (report.perDay) {
        summary.figures.push_back({formatNumber(*report.perDay, 2), "kWh", "per day"});
        if (packKwh && *packKwh > 0)
            summary.figures.push_back({formatNumber(*report.perDay / *packKwh * 100, 1), "%", "of the pack per day"});
    }
    const auto side = [&](const std::optional<DrainSide>& s, const char* name) {
        if (!s || !s->hours || !(*s->hours > 0)) return;
        summary.figures.push_back(
            {formatNumber(s->kwh.value_or(0), 2), "kWh", drainSideLabel(name, *s->hours, s->wAvg)});
    };
    side(report.asleep, "asleep");
    side(report.online, "awake idle");
    return summary;
}

std::vector<DrainArc> drainArcs(const std::vector<double>& kwh, double total) {
    std::vector<double> drawn;
    for (double value : kwh)
        if (value > 0) drawn.push_back(value);
    std::vector<DrainArc> out;
    if (!(total > 0) || drawn.empty()) return out;
    const double gap = drawn.size() >= 2 ? 3 : 0;
    double angle = 0;
    for (double value : drawn) {
        const double sweep = value / total * 360;
        const double start = angle + gap / 2;
        const double end = std::min(start + std::max(sweep - gap, 0.0), start + 359.9);
        out.push_back({start, end, gap > 0});
        angle += sweep;
    }
    return out;
}

}  // namespace qv::app::pages
