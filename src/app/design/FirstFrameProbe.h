#pragma once
// A measuring hook for start-up: with QUORVEL_FIRST_FRAME set to the launch
// time (nanoseconds since 1970, as `date +%s%N` prints it), the first frame a
// window flushes is reported on stderr as
//     first-frame-ms <ms since launch> peak-rss-kb <peak resident set>
// and nothing else changes. Without the variable it does nothing.

namespace qv::design {

void installFirstFrameProbe();

}  // namespace qv::design
