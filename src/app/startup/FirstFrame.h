#pragma once
// The first frame of a program's window: the work that frame does not need
// waits for it, so that the start shows the member's screen first and does
// the rest a moment later; and a measuring hook reports when it went out.

#include <functional>

namespace qv::startup {

// Runs `work` on the main thread in the second turn of the event loop after
// the next window painted its frame (at start: the first frame; the measuring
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

// The measuring hook: with QUORVEL_FIRST_FRAME set to the launch time
// (nanoseconds since 1970, as `date +%s%N` prints it), the first frame a
// window flushes is reported on stderr as
//     first-frame-ms <ms since launch> peak-rss-kb <peak resident set>
//         cpu-ms <CPU of the process> main-thread-cpu-ms <CPU of the window's thread>
// and nothing else changes. With QUORVEL_FIRST_FRAME_VIEWS (object names,
// comma-separated) it then says of each "first-frame-view <name> shown" or
// "absent"; with QUORVEL_FIRST_FRAME_EXIT set it then ends the process at
// once (an instruction counter's figures stop at the frame); with
// QUORVEL_FIRST_FRAME_STOP set it stops the process (SIGSTOP); with
// QUORVEL_FIRST_FRAME_SHOT (a .png path) it then saves the window and says
// "first-frame-shot saved". Without QUORVEL_FIRST_FRAME it does nothing.
void installFirstFrameProbe();

}  // namespace qv::startup
