#include "app/charts/SeriesData.h"

#include <algorithm>
#include <cmath>

namespace qv::design::charts {

bool SeriesData::bandAt(std::size_t i) const {
    return hasBand() && std::isfinite(lo[i]) && std::isfinite(hi[i]) && lo[i] < hi[i];
}

std::size_t SeriesData::valuedCount() const {
    return static_cast<std::size_t>(
        std::count_if(v.begin(), v.end(), [](double value) { return std::isfinite(value); }));
}

bool SeriesData::timeOrdered() const { return std::is_sorted(t.begin(), t.end()); }

SharedSeries seriesFromSparkPoints(std::span<const SparkPoint> points) {
    auto data = std::make_shared<SeriesData>();
    for (const SparkPoint& point : points) {
        if (!point.v) continue;
        data->t.push_back(point.t / 1000);
        data->v.push_back(*point.v);
    }
    return data;
}

std::vector<Run> finiteRuns(std::span<const double> values) {
    std::vector<Run> runs;
    std::size_t i = 0;
    while (i < values.size()) {
        while (i < values.size() && !std::isfinite(values[i])) ++i;
        const std::size_t first = i;
        while (i < values.size() && std::isfinite(values[i])) ++i;
        if (i > first) runs.push_back({first, i});
    }
    return runs;
}

}  // namespace qv::design::charts
