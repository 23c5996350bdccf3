#pragma once
// The graphs page's derived series: each field scaled to its own range for
// the combined chart, the value nearest a cursor, the legend's text, and the
// car's state changes as segments of the window.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/fields/ChartPoints.h"
#include "core/fields/GraphChoices.h"
#include "core/model/Feed.h"
#include "core/model/FieldHistory.h"

namespace qv::fields {

struct NormPoint {
    double t = 0;    // seconds since 1970
    double y = 0;    // 0 at the series' smallest average, 1 at its largest
    double raw = 0;  // the average in the member's units
    bool operator==(const NormPoint&) const = default;
};

struct NormSeries {
    std::string field;
    std::string label;
    std::string unit;
    double lo = 0;
    double hi = 0;
    std::vector<NormPoint> points;
    bool operator==(const NormSeries&) const = default;
};

// The first twelve fields in their order; a field without points has no series.
std::vector<NormSeries> normaliseSeries(const std::vector<std::string>& fields,
                                        const std::map<std::string, std::vector<ChartPoint>>& chartSeries,
                                        const std::function<std::string(const std::string&)>& label,
                                        const std::function<std::string(const std::string&)>& unit);

// The index of the point nearest `t`; a tie keeps the earlier one. Absent
// without points.
std::optional<std::size_t> nearestIndex(const std::vector<double>& times, double t);
std::optional<double> nearestRawValue(const NormSeries& series, double t);
// "42.5 %" at the cursor; "10–80 %" (the series' range) without one.
std::string legendValueText(const NormSeries& series, std::optional<double> cursor);

struct StateSegment {
    std::optional<std::string> state;
    double frac = 0;  // share of the window, above 0
    bool operator==(const StateSegment&) const = default;
};

// Absent until a state history is loaded.
std::optional<std::vector<StateSegment>> stateSegments(const std::optional<StateHistoryResponse>& states,
                                                       const Window& window);

// A history's smallest minimum, mean of the averages and largest maximum, in
// the server's units; each absent when no point carries it.
struct HistoryStats {
    std::optional<double> min;
    std::optional<double> avg;
    std::optional<double> max;
    bool operator==(const HistoryStats&) const = default;
};
HistoryStats historyStats(const std::vector<HistoryPoint>& points);

enum class CarStateTone { online, asleep, offline, unknown };
CarStateTone carStateTone(const std::optional<std::string>& state);

}  // namespace qv::fields
