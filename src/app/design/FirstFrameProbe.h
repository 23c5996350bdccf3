#pragma once
// A measuring hook for start-up: with QUORVEL_FIRST_FRAME set to the launch
// time (nanoseconds since 1970, as `date +%s%N` prints it), the first frame a
// window flushes is reported on stderr as
//     first-frame-ms <ms since launch> peak-rss-kb <peak resident set>
//         cpu-ms <CPU of the process> main-thread-cpu-ms <CPU of the window's thread>
// and nothing else changes. With QUORVEL_FIRST_FRAME_VIEWS (object names,
// comma-separated) it then says of each "first-frame-view <name> shown" or
// "absent"; with QUORVEL_FIRST_FRAME_EXIT set it then ends the process at
// once (an instruction counter's figures stop at the frame); with
// QUORVEL_FIRST_FRAME_STOP set it stops the process (SIGSTOP); with
// QUORVEL_FIRST_FRAME_SHOT (a .png path) it then saves the window and says
// "first-frame-shot saved".
// Without QUORVEL_FIRST_FRAME it does nothing.

namespace qv::design {

void installFirstFrameProbe();

}  // namespace qv::design
