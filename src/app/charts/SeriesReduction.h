#pragma once
// A large series thinned for painting without losing what the eye sees: per
// pixel column it keeps the first and the last point and the smallest and
// the largest value (and the band's outer ends), in time order. So every
// extreme survives, and the line between columns still joins where the data
// does. A series with few points per column is kept as it is.

#include <span>
#include <vector>

#include "app/charts/ChartScale.h"
#include "app/charts/SeriesData.h"

namespace qv::design::charts {

// One run of finite values (a gap ends it), reduced.
struct ReducedRun {
    std::vector<double> t;
    std::vector<double> v;
    std::vector<double> lo;  // one per point when the series has a band (NaN: none there)
    std::vector<double> hi;
};

struct ReducedSeries {
    std::vector<ReducedRun> runs;
    std::size_t pointCount() const;
};

// `columns` pixel columns spread over the time domain. Points outside the
// domain fall into the first or last column.
ReducedSeries reduceSeries(const SeriesData& data, Domain timeDomain, int columns);

}  // namespace qv::design::charts
