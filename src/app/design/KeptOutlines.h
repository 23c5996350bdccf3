#pragma once
// The glyphs FreeType loaded for the window before its last first frame, kept
// in the cache, so that the next start does not load them again: Qt loads
// each of the first frame's five hundred glyphs (for its advance, its box
// and its picture), and FreeType reads and scales its outline from the font
// file each time, some four thousand instructions a glyph on the window's
// thread. The picture itself is kept apart (KeptGlyphs), named by the
// outline this list gives back.
//
// A glyph is named by its face (its names, counts and "head" table: a font
// file replaced on disk is another face), the size and transform it was
// loaded at, its index and the load's flags. What a load leaves in the slot
// (metrics, advances, the outline) comes back as it was. The list belongs to
// the program file and the FreeType version that made it.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qv::design::keptoutlines {

// Reads the glyphs `program` kept and notes what this start loads until its
// first frame, when the list is kept again (only when it changed). Called
// once, on the window's thread, before the window is made.
void keepForNextStart(std::string_view program);

struct Loaded {
    std::array<std::uint64_t, 2> key{};
    std::array<std::int64_t, 8> metrics{};  // width, height, the bearings and advances, as FreeType's
    std::int64_t linearHoriAdvance = 0;
    std::int64_t linearVertAdvance = 0;
    std::int64_t advanceX = 0;
    std::int64_t advanceY = 0;
    std::int64_t lsbDelta = 0;
    std::int64_t rsbDelta = 0;
    std::int32_t outlineFlags = 0;
    std::vector<std::int64_t> points;  // x and y of each point
    std::string tags;                  // one byte a point
    std::vector<std::int32_t> contours;
    bool operator==(const Loaded&) const = default;
};

struct List {
    std::array<int, 3> freetype{};  // the version that loaded them
    std::vector<Loaded> glyphs;
};

// The file's bytes, and back: nothing when they are not a list written here
// by the program file `fingerprint`.
std::string encode(std::string_view fingerprint, const List& list);
std::optional<List> decode(std::string_view bytes, std::string_view fingerprint);

// Tests: the loads given from the list since this start began.
int givenForTesting();

}  // namespace qv::design::keptoutlines
