#pragma once
// The stationary drain card without its widgets: whether it shows, its
// shares, the ring's total and arcs, the period text and the figures.

#include <optional>
#include <string>
#include <vector>

#include "core/model/Drain.h"

namespace qv::app::pages {

struct DrainPart {
    std::string id;  // "asleep", "climate", "heater", "sentry", "cabin", "other"
    std::string label;
    double kwh = 0;
    bool operator==(const DrainPart&) const = default;
};

struct DrainFigure {
    std::string value;
    std::string unit;
    std::string label;
    bool operator==(const DrainFigure&) const = default;
};

// One ring segment in degrees clockwise from the top.
struct DrainArc {
    double start = 0;
    double end = 0;
    bool roundCaps = false;
};

struct DrainSummary {
    std::vector<DrainPart> parts;
    double ringTotal = 0;
    int asleepPct = 0;
    std::string periodText;  // "7 days"
    std::vector<DrainFigure> figures;
    std::string methodCaption;
    bool operator==(const DrainSummary&) const = default;
};

// Shown only when a side has stretches (segments above 0).
bool drainCardShows(const std::optional<DrainReport>& report);

std::vector<DrainPart> drainParts(const DrainReport& report);
std::string drainMethodCaption(const std::optional<std::string>& method);
std::string drainSideLabel(const std::string& name, double hours, std::optional<double> wAvg);
// Days between the report's own period, else the page's window, at least an hour.
std::string drainPeriodText(const DrainReport& report, double windowFrom, double windowTo);

// `packKwh`: the measured pack when known (0 included), else the original.
DrainSummary drainSummary(const DrainReport& report, std::optional<double> packKwh, double windowFrom, double windowTo);

// The ring's arcs: 3° gaps with round caps between two or more shares, an
// almost closed circle with butt ends for one.
std::vector<DrainArc> drainArcs(const std::vector<double>& kwh, double total);

}  // namespace qv::app::pages
