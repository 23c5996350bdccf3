#pragma once
// The twelve fixed colours a graph gives its series, in the order a series
// name's hash picks them; the same in every appearance.

#include <array>

#include "app/design/Colors.h"

namespace qv::design {

inline constexpr std::size_t kSeriesColorCount = 12;
const std::array<Color, kSeriesColorCount>& seriesPalette();

}  // namespace qv::design
