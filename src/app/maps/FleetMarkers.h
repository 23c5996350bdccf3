#pragma once
// The fleet map's car markers as map overlays: a paper disc with a ring in
// the car's state colour and an arrow for its heading, a pulsing ring around
// it while it moves, and under it a capsule with the name, battery and speed.
//
//        ┌───┐      disc 30 × 30, its centre 15 below the top: on the car
//        │ ▲ │
//        └───┘
//   ( Model Y  81%  48 km/h )   capsule 20 high

#include <QColor>
#include <functional>
#include <optional>

#include "app/design/PulseSteps.h"
#include "app/maps/FleetRules.h"
#include "app/mapview/MapOverlays.h"

namespace qv::app::pages {

inline constexpr qreal kCarMarkerHeight = 52;
inline constexpr qreal kCarDisc = 30;

QColor fleetStateColor(const std::optional<std::string>& state);

// Where a ring stands in its beat (0 … 1) at the moment it is painted, so
// that a frame of the beat only repaints, without building the marker again.
using PulsePhase = std::function<double()>;

struct CarMarkerInput {
    FleetMapCar car;
    bool selected = false;
    std::optional<std::string> speed;  // the badge text, while moving
    PulsePhase pulse;                  // while the ring runs; none: no ring
};

// One beat of a moving car's ring: it grows from the disc to 1.8 times its
// size, its outline with it, while it fades out, easing out, every 1.4 s.
inline constexpr int kPulseBeatMs = 1400;
design::RingLook fleetRingLook();
design::MapMarker carMarker(const CarMarkerInput& input);
// "Model Y, online, 81 percent, 48 km/h": the parts that are known.
QString carMarkerAccessibleName(const CarMarkerInput& input);

}  // namespace qv::app::pages
