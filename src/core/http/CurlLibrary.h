#pragma once
// libcurl is opened when it is first used (CurlLibrary.cpp), not linked. A
// program with a window holds that opening back while it starts: the
// requests its start makes wait on their workers until the first frame is
// out, so that mapping some thirty libraries does not compete with it.

#include <chrono>

namespace qv {

// Called on the thread that will release it (the window's), before any
// request starts. That thread itself never waits: what it asks of libcurl
// meanwhile opens the library at once, and ends the hold.
void holdCurlOpening();
void releaseCurlOpening();
// However long the window takes, a request waits no longer than this.
inline constexpr std::chrono::seconds kLongestCurlHold{5};

}  // namespace qv
