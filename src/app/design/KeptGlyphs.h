#pragma once
// The glyph pictures the window rendered before its last first frame, kept in
// the cache, so that the next start does not render them again: FreeType
// renders each of the first frame's three to four hundred glyphs (every
// weight and size of the sidebar, the header and the first cards) from its
// outline on the window's thread, a tenth of the instructions to that frame.
//
// A picture is named by the outline it was rendered from, point by point, and
// the way it was rendered: the same outline renders to the same picture. The
// list belongs to the program file and the FreeType version that made it;
// only grey pictures are kept (subpixel rendering is rendered as before).

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qv::design::keptglyphs {

// Reads the glyphs `program` kept and notes what this start renders until its
// first frame, when the list is kept again (only when it changed) and the
// glyphs read are dropped. Called once, on the window's thread, before the
// window is made.
void keepForNextStart(std::string_view program);

struct Outline {
    std::array<std::uint64_t, 2> hash{};
    std::uint32_t points = 0;
    std::uint32_t contours = 0;
    std::uint32_t renderMode = 0;
    bool operator==(const Outline&) const = default;
};

struct Glyph {
    Outline outline;
    std::int32_t left = 0;  // FreeType's bitmap_left and bitmap_top
    std::int32_t top = 0;
    std::uint32_t width = 0;
    std::uint32_t rows = 0;
    std::int32_t pitch = 0;
    std::string_view pixels;  // rows × pitch bytes, one grey level a pixel
};

struct List {
    std::array<int, 3> freetype{};  // the version that rendered them
    std::vector<Glyph> glyphs;
};

// The file's bytes, and back: nothing when they are not a list written here
// by the program file `fingerprint`. A list read points into `bytes`.
std::string encode(std::string_view fingerprint, const List& list);
std::optional<List> decode(std::string_view bytes, std::string_view fingerprint);

// Whether `pixels` lie in the list this start reads: a slot given a picture
// from it points there, and FreeType does not own those pixels.
bool fromList(const void* pixels);

// Tests: the glyphs given from the list since this start began.
int givenForTesting();

}  // namespace qv::design::keptglyphs
