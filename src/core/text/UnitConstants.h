#pragma once
// Conversion factors every area shares.

namespace qv {

inline constexpr double kKmPerMile = 1.609344;

}  // namespace qv
