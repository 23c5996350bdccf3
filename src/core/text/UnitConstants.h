#pragma once
// Conversion factors every area shares.

namespace qv {

inline constexpr double kKmPerMile = 1.609344;
inline constexpr double kMsPerMinute = 60'000;
inline constexpr double kMsPerHour = 3'600'000;

}  // namespace qv
