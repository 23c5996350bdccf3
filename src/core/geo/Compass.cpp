#include "core/geo/Compass.h"

#include <array>
#include <cmath>
#include <cstdint>

namespace qv::geo {

namespace {
constexpr std::array<const char*, 8> kPoints{"N", "NE", "E", "SE", "S", "SW", "W", "NW"};
// 2^63: past it a sector number has no whole value to wrap.
constexpr double kWholeLimit = 9223372036854775808.0;
}  // namespace

std::string compassPoint(double heading) {
    const double sector = std::round(heading / 45);  // halves away from zero
    if (!std::isfinite(sector) || sector >= kWholeLimit || sector < -kWholeLimit) return kPoints[0];
    // The low three bits wrap negative sectors too: -1 is NW.
    return kPoints[std::size_t(static_cast<std::int64_t>(sector) & 7)];
}

}  // namespace qv::geo
