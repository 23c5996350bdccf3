#pragma once
// The colours a route's lines are drawn in, read once on the main thread,
// where the appearance lives, and handed to the worker that colours a page of
// routes. Lines made with another ink are made again.

#include <QColor>
#include <array>

#include "core/geo/RouteMetric.h"

namespace qv::design {

struct RouteInk {
    geo::RouteMetric metric = geo::RouteMetric::wh;
    std::array<QColor, geo::kNoDataBand + 1> bands;  // band 0 to 4, then "no data"
    QColor casing;

    // Main thread: the colours in force for the metric.
    static RouteInk current(geo::RouteMetric metric);
    // A band outside the six reads as "no data".
    QColor band(int band) const;
    bool operator==(const RouteInk&) const = default;
};

}  // namespace qv::design
