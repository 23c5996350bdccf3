#pragma once
// The alert strip's thirty calendar days: which events fall on which local
// day (a day across a clock change is 23 or 25 hours long), how large the dots
// are for a width, their tone, and the texts under and over each column.

#include <QTimeZone>
#include <optional>
#include <string>
#include <vector>

#include "app/kit/Tones.h"
#include "core/model/Event.h"

namespace qv::app::pages {

struct AlertDay {
    double startMs = 0;
    double endMs = 0;
    std::vector<AppEvent> items;
    bool operator==(const AlertDay&) const = default;
};

// Oldest first, today last, in `zone` at the time `nowMs`.
std::vector<AlertDay> alertDays(const std::vector<AppEvent>& events, double nowMs,
                                const QTimeZone& zone = QTimeZone::systemTimeZone());

// 8 until measured; else the room of thirty columns less their 29 gaps, 4 … 8.
int alertDotDiameter(double width);

// "critical" red, "serious" red at 75 %, anything else (or none) amber.
struct DotTone {
    design::QVTone tone = design::QVTone::Warning;
    double opacity = 1;
    bool operator==(const DotTone&) const = default;
};
DotTone alertDotTone(const std::optional<std::string>& severity);

// The month on the 1st, "M" on a Monday, else nothing.
std::string alertDayLabel(const AlertDay& day, const QTimeZone& zone = QTimeZone::systemTimeZone());
// "Mon, Dec 15" and, with events, ": " and their names joined by " · ".
std::string alertDaySummary(const AlertDay& day, const QTimeZone& zone = QTimeZone::systemTimeZone());

}  // namespace qv::app::pages
