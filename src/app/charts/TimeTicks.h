#pragma once
// Ticks of a time axis: instants on round local times (whole minutes, hours,
// midnights, first days of a month) and their short labels. Times are
// seconds since 1970, as the charts' x axis takes them.

#include <QString>
#include <QTimeZone>
#include <vector>

#include "app/charts/ChartScale.h"

namespace qv::design::charts {

// How far apart the ticks are, which also decides what their labels show.
struct TimeStep {
    enum class Unit { Second, Minute, Hour, Day, Month };
    Unit unit = Unit::Hour;
    int count = 1;
    double seconds() const;  // nominal length (a month counts 30 days)
    bool operator==(const TimeStep&) const = default;
};

struct TimeTicks {
    TimeStep step;
    std::vector<double> values;
};

// About `desiredCount` ticks inside the domain, on round times of the zone.
TimeTicks timeTicks(Domain domain, int desiredCount, const QTimeZone& zone = QTimeZone::systemTimeZone());

// "14:30" / "2:30 PM" below a day ("2:30:15 PM" for seconds), "May 3" from a
// day up, "May" for months and "2026" for years, in the locale's own forms.
QString timeTickLabel(double seconds, const TimeStep& step, const QTimeZone& zone = QTimeZone::systemTimeZone());

}  // namespace qv::design::charts
