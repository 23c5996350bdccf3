#include "core/fields/GraphSeries.h"

#include <algorithm>
#include <cmath>

#include "core/fields/FieldListing.h"
#include "core/text/Format.h"

namespace qv::fields {

std::vector<NormSeries> normaliseSeries(const std::vector<std::string>& fields,
                                        const std::map<std::string, std::vector<ChartPoint>>& chartSeries,
                                        const std::function<std::string(const std::string&)>& label,
                                        const std::function<std::string(const std::string&)>& unit) {
    std::vector<NormSeries> result;
    const auto count = std::min(fields.size(), kMaxGraphFields);
    for (std::size_t i = 0; i < count; ++i) {
        const auto& field = fields[i];
        const auto found = chartSeries.find(field);
        if (found == chartSeries.end() || found->second.empty()) continue;
        const auto& points = found->second;
        double lo = points.front().avg;
        double hi = points.front().avg;
        for (const auto& point : points) {
            if (point.avg < lo) lo = point.avg;
            if (point.avg > hi) hi = point.avg;
        }
        const double span = hi - lo == 0 ? 1 : hi - lo;  // a flat series lies along the floor
        NormSeries series{field, label(field), unit(field), lo, hi, {}};
        series.points.reserve(points.size());
        for (const auto& point : points) series.points.push_back({point.t, (point.avg - lo) / span, point.avg});
        result.push_back(std::move(series));
    }
    return result;
}

std::optional<std::size_t> nearestIndex(const std::vector<double>& times, double t) {
    if (times.empty()) return std::nullopt;
    std::size_t best = 0;
    for (std::size_t i = 1; i < times.size(); ++i)
        if (std::abs(times[i] - t) < std::abs(times[best] - t)) best = i;
    return best;
}

std::optional<double> nearestRawValue(const NormSeries& series, double t) {
    // Runs for every series on each cursor move: no copy of the times.
    if (series.points.empty()) return std::nullopt;
    const NormPoint* best = &series.points.front();
    for (const auto& point : series.points)
        if (std::abs(point.t - t) < std::abs(best->t - t)) best = &point;
    return best->raw;
}

std::string legendValueText(const NormSeries& series, std::optional<double> cursor) {
    const std::string suffix = series.unit.empty() ? std::string() : " " + series.unit;
    if (cursor)
        if (const auto value = nearestRawValue(series, *cursor)) return formatNumber(*value, 1) + suffix;
    return formatNumber(series.lo) + "\u2013" + formatNumber(series.hi) + suffix;
}

std::optional<std::vector<StateSegment>> stateSegments(const std::optional<StateHistoryResponse>& states,
                                                       const Window& window) {
    if (!states) return std::nullopt;
    const double span = std::max(window.to - window.from, 1.0);
    std::optional<std::string> current = states->initial;
    double previous = window.from;
    std::vector<StateSegment> all;
    if (states->changes)
        for (const auto& change : *states->changes) {
            const double t = change.ts.value_or(previous);
            all.push_back({current, t - previous >= 0 ? (t - previous) / span : 0});
            current = change.state;
            previous = t;
        }
    all.push_back({current, std::max(window.to - previous, 0.0) / span});
    std::vector<StateSegment> shown;
    for (auto& segment : all)
        if (segment.frac > 0) shown.push_back(std::move(segment));
    return shown;
}

HistoryStats historyStats(const std::vector<HistoryPoint>& points) {
    HistoryStats stats;
    double sum = 0;
    std::size_t count = 0;
    for (const auto& point : points) {
        if (point.min && (!stats.min || *point.min < *stats.min)) stats.min = point.min;
        if (point.max && (!stats.max || *point.max > *stats.max)) stats.max = point.max;
        if (point.avg) {
            sum += *point.avg;
            ++count;
        }
    }
    if (count > 0) stats.avg = sum / double(count);
    return stats;
}

CarStateTone carStateTone(const std::optional<std::string>& state) {
    if (!state) return CarStateTone::unknown;
    const auto lower = lowerCased(*state);
    if (lower == "online") return CarStateTone::online;
    if (lower == "asleep") return CarStateTone::asleep;
    if (lower == "offline") return CarStateTone::offline;
    return CarStateTone::unknown;
}

}  // namespace qv::fields
