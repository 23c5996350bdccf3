#pragma once
// How long a connection may hear nothing before it counts as lost. The live
// stream's keep-alive comments come well within it, and the main requests'
// idle limit is the same time, so that a stalled answer and a silent stream
// are given up alike; a reading older than it has outlived any live
// connection (core/stream/LiveStaleness.h).

#include <chrono>

namespace qv {

inline constexpr std::chrono::milliseconds kStreamKeepAlive{75'000};

}  // namespace qv
