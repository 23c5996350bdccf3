#include "app/charts/NearestPoint.h"

#include <algorithm>
#include <cmath>

namespace qv::design::charts {

std::optional<std::size_t> nearestIndexByWalk(const SeriesData& data, double cursor) {
    std::optional<std::size_t> best;
    double bestDistance = INFINITY;
    for (std::size_t i = 0; i < data.size(); ++i) {
        if (!std::isfinite(data.v[i])) continue;
        const double distance = std::abs(data.t[i] - cursor);
        if (!best || distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    return best;
}

std::optional<std::size_t> nearestIndex(const SeriesData& data, double cursor, bool timeOrdered) {
    if (!timeOrdered || !std::isfinite(cursor)) return nearestIndexByWalk(data, cursor);
    const auto valued = [&](std::size_t i) { return std::isfinite(data.v[i]); };
    const std::size_t split =
        static_cast<std::size_t>(std::lower_bound(data.t.begin(), data.t.end(), cursor) - data.t.begin());
    std::optional<std::size_t> after;
    for (std::size_t i = split; i < data.size() && !after; ++i)
        if (valued(i)) after = i;
    std::optional<std::size_t> before;
    for (std::size_t i = split; i > 0 && !before; --i)
        if (valued(i - 1)) before = i - 1;
    // Of several valued points at the same time, the first in the list.
    if (before) {
        const double at = data.t[*before];
        for (std::size_t i = *before; i > 0 && data.t[i - 1] == at; --i)
            if (valued(i - 1)) before = i - 1;
    }
    if (!before) return after;
    if (!after) return before;
    return data.t[*after] - cursor < cursor - data.t[*before] ? after : before;
}

}  // namespace qv::design::charts
