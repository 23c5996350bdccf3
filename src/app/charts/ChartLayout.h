#pragma once
// The geometry of one chart: the plot rectangle inside the widget (room for
// the axis labels), its time and value domains and mappings, and the ticks.
// Computed once per size and chart; the painter and the pointer both use it.

#include <QFontMetricsF>
#include <QRectF>
#include <QStringList>
#include <optional>
#include <vector>

#include "app/charts/ChartScale.h"
#include "app/charts/ChartSpec.h"
#include "app/charts/TimeTicks.h"

namespace qv::design::charts {

struct ChartLayout {
    bool empty = true;  // no series has enough points: the empty state instead
    QRectF plot;
    Domain time;
    Domain value;
    LinearMap x;
    LinearMap y;
    std::vector<double> timeTickValues;
    QStringList timeTickLabels;
    std::vector<double> valueTicks;
    QStringList valueTickLabels;
};

// The domains of a chart: the time span of its data or the span it fixes, and
// the value scale it asks for over every series, band and rule included.
Domain timeDomainOf(const ChartSpec& spec);
Domain valueDomainOf(const ChartSpec& spec);
bool hasEnoughPoints(const ChartSpec& spec);

ChartLayout layoutChart(const ChartSpec& spec, const QRectF& bounds, const QFontMetricsF& labels);

}  // namespace qv::design::charts
