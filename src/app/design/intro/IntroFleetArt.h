#pragma once
// The intro's three car pictures ("FleetModelS", "FleetModel3",
// "FleetModelY"): side views painted once per process into a 16:9 picture
// with a transparent background, the car inside the crop rectangle below,
// so that the picture's outline can be read from its opaque pixels.
//
//   ┌────────────── 16:9 ──────────────┐
//   │      ┌──── crop 0.58 × 0.45 ───┐  │  x 0.21 … 0.79
//   │      │   ╭──roof──╮            │  │  y 0.28 … 0.73
//   │      │ ╭─┴────────┴──────╮     │  │
//   │      │ ╰──(◎)──────(◎)───╯     │  │
//   │      └─────────────────────────┘  │
//   └───────────────────────────────────┘

#include <QImage>
#include <QRectF>
#include <QString>

namespace qv::design::intro {

inline constexpr QRectF kFleetCrop{0.21, 0.28, 0.58, 0.45};
// The crop's width over its height on a 16:9 picture.
inline constexpr double kFleetAspect = 0.58 * (16.0 / 9.0) / 0.45;

// The whole 16:9 picture; a null image for an unknown name.
QImage fleetCarImage(const QString& asset);

}  // namespace qv::design::intro
