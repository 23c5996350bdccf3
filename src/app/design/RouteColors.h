#pragma once
// The colours of a route coloured by a metric (the band hues), and the
// fixed colours of the fleet map: its blue (pulse, own position, speed
// badge), green and red (a car's state ring). Fixed in every appearance: they
// are read against map tiles, not paper.

#include <QColor>

#include "core/geo/RouteMetric.h"

namespace qv::design {

QColor bandHueColor(geo::BandHue hue);
QColor bandColor(geo::RouteMetric metric, int band);

QColor fleetBlue();
QColor fleetGreen();
QColor fleetRed();
// The text on the route legend and the end-marker chips: dark ink on white.
QColor mapChipInk();

}  // namespace qv::design
