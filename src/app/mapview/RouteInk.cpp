#include "app/mapview/RouteInk.h"

#include "app/design/Palette.h"
#include "app/design/RouteColors.h"

namespace qv::design {

RouteInk RouteInk::current(geo::RouteMetric metric) {
    RouteInk ink;
    ink.metric = metric;
    for (int b = 0; b <= geo::kNoDataBand; ++b) ink.bands[std::size_t(b)] = bandColor(metric, b);
    ink.casing = pureWhite();
    return ink;
}

QColor RouteInk::band(int band) const {
    return bands[std::size_t(band >= 0 && band <= geo::kNoDataBand ? band : geo::kNoDataBand)];
}

}  // namespace qv::design
