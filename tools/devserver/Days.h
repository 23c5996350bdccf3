#pragma once
// The sample data's times are made in whole days before now.

namespace qv::devserver {

inline constexpr double kDayMs = 86'400'000;

}  // namespace qv::devserver
