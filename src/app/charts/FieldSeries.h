#pragma once
// A field's chart points (in the member's units) as a chart series: the
// averages as values and, where a bucket has both, its minimum and maximum
// as the band.

#include <vector>

#include "app/charts/SeriesData.h"
#include "core/fields/ChartPoints.h"

namespace qv::design::charts {

SharedSeries seriesFromChartPoints(const std::vector<fields::ChartPoint>& points);

}  // namespace qv::design::charts
