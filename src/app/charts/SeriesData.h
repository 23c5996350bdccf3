#pragma once
// The values of one chart series: times in seconds since 1970 and values, in
// time order, with an optional band of minimum and maximum per point. A value
// that is not finite (NaN, infinity) is a gap: the line stops and starts
// again after it. Shared between charts without copying.

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "core/model/Envelope.h"

namespace qv::design::charts {

struct SeriesData {
    std::vector<double> t;
    std::vector<double> v;
    std::vector<double> lo;  // empty, or one per point (NaN: no band there)
    std::vector<double> hi;

    std::size_t size() const { return t.size(); }
    bool hasBand() const { return lo.size() == t.size() && hi.size() == t.size() && !t.empty(); }
    // Whether the point has a band: both ends finite and the minimum below the maximum.
    bool bandAt(std::size_t i) const;
    // Points whose value is finite.
    std::size_t valuedCount() const;
    bool timeOrdered() const;
};

using SharedSeries = std::shared_ptr<const SeriesData>;

// Spark points with a value, in their order: absent values are left out, so
// the neighbours either side are joined (a NaN that the server sent still
// makes a gap).
SharedSeries seriesFromSparkPoints(std::span<const SparkPoint> points);

// Index ranges [first, last) of the runs of finite values.
struct Run {
    std::size_t first = 0;
    std::size_t last = 0;
    bool operator==(const Run&) const = default;
};
std::vector<Run> finiteRuns(std::span<const double> values);

}  // namespace qv::design::charts
