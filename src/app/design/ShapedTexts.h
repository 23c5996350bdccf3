#pragma once
// Text shaped once per font. Qt shapes a text with HarfBuzz every time it
// measures or draws it, and a window measures most of its texts several
// times (size hints, heights for widths) before drawing them: before the
// first frame two shapings in three are of a text that font has shaped
// already. HarfBuzz's answer for the same characters, properties, features
// and font is always the same, so each font keeps the answers it gave, and
// gives them again.
//
// Only what can be told apart is kept: a text added in one piece, with no
// context around it, shaped by a font whose scale, size and metrics have not
// changed since. Everything else goes to HarfBuzz as it came.
//
// What the window's thread shapes until its first frame is also kept for the
// next start, which gives it from the list until its own first frame: the
// list holds each shaping named by the face's bytes ("head", which carries
// the whole file's checksum), the font's scale and the advances it gives a
// few letters (a face made bolder by Qt advances further), and belongs to the
// fonts' fingerprint (the program file and fontconfig's configuration), Qt's
// version and HarfBuzz's.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

namespace qv::design::shapedtexts {

// How many shapings each font keeps: past that it starts again, so that a
// window of changing values never holds more than a few hundred per font.
inline constexpr std::size_t kKeptPerFont = 256;

struct Counts {
    int shaped = 0;  // given to HarfBuzz
    int given = 0;   // answered from what a font kept
};

// Fonts keep what they shape from now on (on) or not (off, as the program
// starts): the program's start turns it on, before Qt makes any font.
void setKeeping(bool on);

// Notes what the thread `window` shapes from now on, for the next start.
void noteForNextStart(std::thread::id window);

// The list the last start kept (the bytes of its file, read on a worker),
// given from now on when it belongs to `fingerprint`.
void giveFromLastStart(std::string_view bytes, std::string_view fingerprint);

// Ends the noting: the list to keep for the next start, when this one
// shaped anything afresh, and nothing when the last one's stands as it was.
std::optional<std::string> endNoting(std::string_view fingerprint);

// Tests: the counts since the program started.
Counts countsForTesting();

// Tests: the shapings given from the last start's list since this one began.
int givenFromLastStartForTesting();

}  // namespace qv::design::shapedtexts
