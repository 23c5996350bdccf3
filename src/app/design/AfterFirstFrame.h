#pragma once
// Work that the first frame does not need, run once the first window has
// painted and flushed its first frame: the start shows the member's screen
// first and does the rest a moment later.

#include <functional>

namespace qv::design {

// Runs `work` on the main thread in the second turn of the event loop after
// the next window painted its frame (at start: the first frame; a measuring
// hook's own report of that frame comes first). Several calls waiting for the
// same frame run in the order made.
void afterFirstFrame(std::function<void()> work);
// Without any frame by then, the waiting work runs all the same.
inline constexpr int kLongestFirstFrameWaitMs = 3000;

// A program's start, from `markStartingUp` (called once, before its window is
// made) until its first frame is out and before the work waiting for that
// frame runs: a view may then leave what the first frame cannot show for
// `afterFirstFrame`. Never true in a program that did not ask.
void markStartingUp();
bool startingUp();

}  // namespace qv::design
