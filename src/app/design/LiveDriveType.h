#pragma once
// Sizes of the live drive card's own figures, beside the shared type roles.

#include <QtGlobal>

namespace qv::design::type {

inline constexpr qreal kLiveSpeed = 54;       // the speed, the card's largest figure
inline constexpr qreal kLiveTileFigure = 18;  // a tile's figure

}  // namespace qv::design::type
