#include "app/charts/FieldSeries.h"

#include <limits>

namespace qv::design::charts {

SharedSeries seriesFromChartPoints(const std::vector<fields::ChartPoint>& points) {
    auto data = std::make_shared<SeriesData>();
    constexpr double kNoBand = std::numeric_limits<double>::quiet_NaN();
    bool anyBand = false;
    for (const auto& point : points) anyBand = anyBand || (point.lo && point.hi);
    data->t.reserve(points.size());
    data->v.reserve(points.size());
    if (anyBand) {
        data->lo.reserve(points.size());
        data->hi.reserve(points.size());
    }
    for (const auto& point : points) {
        data->t.push_back(point.t);
        data->v.push_back(point.avg);
        if (anyBand) {
            data->lo.push_back(point.lo.value_or(kNoBand));
            data->hi.push_back(point.hi.value_or(kNoBand));
        }
    }
    return data;
}

}  // namespace qv::design::charts
