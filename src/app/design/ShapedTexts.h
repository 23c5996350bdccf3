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

#include <cstddef>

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

// Tests: the counts since the program started.
Counts countsForTesting();

}  // namespace qv::design::shapedtexts
