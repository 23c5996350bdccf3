#include "app/design/RouteColors.h"

#include "app/design/Colors.h"

namespace qv::design {

QColor bandHueColor(geo::BandHue hue) {
    switch (hue) {
        case geo::BandHue::blue:
            return hexColor("#2385dc");
        case geo::BandHue::green:
            return hexColor("#16875b");
        case geo::BandHue::yellow:
            return hexColor("#d4a017");
        case geo::BandHue::orange:
            return hexColor("#e87524");
        case geo::BandHue::red:
            return hexColor("#d84045");
        case geo::BandHue::teal:
            return hexColor("#22a2b8");
        case geo::BandHue::gray:
            return hexColor("#8793a1");
    }
    return hexColor("#8793a1");
}

QColor bandColor(geo::RouteMetric metric, int band) { return bandHueColor(geo::bandHue(metric, band)); }

QColor fleetBlue() { return hexColor("2f7cf6"); }
QColor fleetGreen() { return hexColor("2fae5a"); }
QColor fleetRed() { return hexColor("dd3333"); }
QColor mapChipInk() { return hexColor("#152333"); }

}  // namespace qv::design
