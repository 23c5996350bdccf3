// Glyph loads kept for the next start: a start gets from the list exactly
// what FreeType's load leaves in the slot (metrics, advances, the outline,
// and the picture rendered from it) for the same face, size, transform and
// flags, loads afresh any that differs, and never takes a list that is
// damaged or belongs to another program file.

#include <ft2build.h>
#include <gtest/gtest.h>
#include FT_FREETYPE_H

#include <string>
#include <vector>

#include "app/design/KeptGlyphs.h"
#include "app/design/KeptOutlines.h"
#include "app/support/DejaVuFace.h"
#include "app/support/FirstFrame.h"
#include "core/store/CacheFiles.h"
#include "support/TestHome.h"

namespace qv::design::keptoutlines {
namespace {

constexpr std::string_view kProgram = "kept-outlines-test";
const std::string kFile = "outlines.kept." + std::string(kProgram);

struct Ask {
    FT_UInt pixels;
    char letter;
    FT_Pos shift = 0;  // in 64ths of a pixel, through the face's transform
    FT_Int32 flags = FT_LOAD_NO_BITMAP | FT_LOAD_NO_HINTING;
};

// What a load leaves in the slot, and the picture FreeType renders from it.
struct Slot {
    FT_UInt index = 0;
    std::vector<long> numbers;
    std::vector<FT_Vector> points;
    std::string tags;
    std::vector<short> contours;
    std::string pixels;
    bool operator==(const Slot& other) const {
        auto same = [](const std::vector<FT_Vector>& a, const std::vector<FT_Vector>& b) {
            if (a.size() != b.size()) return false;
            for (std::size_t i = 0; i < a.size(); ++i)
                if (a[i].x != b[i].x || a[i].y != b[i].y) return false;
            return true;
        };
        return index == other.index && numbers == other.numbers && same(points, other.points) && tags == other.tags &&
               contours == other.contours && pixels == other.pixels;
    }
};

class Face : public qv::test::DejaVuFace {
public:
    Slot load(const Ask& ask) {
        FT_Set_Pixel_Sizes(face_, 0, ask.pixels);
        FT_Vector delta{ask.shift, 0};
        FT_Set_Transform(face_, nullptr, &delta);
        if (FT_Load_Glyph(face_, FT_Get_Char_Index(face_, FT_ULong(ask.letter)), ask.flags) != 0) return {};
        const FT_GlyphSlot slot = face_->glyph;
        const FT_Glyph_Metrics& m = slot->metrics;
        const FT_Outline& o = slot->outline;
        Slot out{slot->glyph_index,
                 {m.width, m.height, m.horiBearingX, m.horiBearingY, m.horiAdvance, m.vertBearingX, m.vertBearingY,
                  m.vertAdvance, slot->linearHoriAdvance, slot->linearVertAdvance, slot->advance.x, slot->advance.y,
                  slot->lsb_delta, slot->rsb_delta, long(slot->format), o.flags},
                 std::vector<FT_Vector>(o.points, o.points + o.n_points),
                 std::string(o.tags, std::size_t(o.n_points)),
                 std::vector<short>(o.contours, o.contours + o.n_contours),
                 {}};
        if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) == 0)
            out.pixels.assign(reinterpret_cast<const char*>(slot->bitmap.buffer),
                              std::size_t(slot->bitmap.rows) * std::size_t(slot->bitmap.pitch));
        FT_Set_Transform(face_, nullptr, nullptr);
        return out;
    }

private:
    FT_Face face_ = face();
};

std::vector<Slot> loadAll(Face& face, const std::vector<Ask>& asks) {
    std::vector<Slot> out;
    for (const auto& ask : asks) out.push_back(face.load(ask));
    return out;
}

// One start: what `load` loads before the window's first frame, then that frame.
void oneStart(const std::function<void()>& load) {
    keepForNextStart(kProgram);
    load();
    ASSERT_TRUE(qv::test::showFirstFrame());
}

TEST(KeptOutlines, AStartGetsWhatFreeTypeLoadsForTheSameGlyph) {
    qv::test::TestHome home;
    Face face;
    ASSERT_TRUE(face.loaded());
    const std::vector<Ask> asks = {{13, 'a'},
                                   {13, 'W'},
                                   {28, '4'},
                                   {13, 'a', 16},
                                   {11, 'g'},
                                   {13, ' '},
                                   {13, 'k', 0, FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_LIGHT}};
    const auto expected = loadAll(face, asks);  // no start: FreeType's own
    ASSERT_FALSE(expected[0].points.empty());

    std::vector<Slot> first, second, third;
    oneStart([&] { first = loadAll(face, asks); });
    EXPECT_EQ(givenForTesting(), 0) << "nothing kept yet";
    const auto written = cachefiles::read(kFile);
    ASSERT_TRUE(written);
    oneStart([&] { second = loadAll(face, asks); });
    EXPECT_EQ(givenForTesting(), int(asks.size()));
    EXPECT_EQ(cachefiles::read(kFile), written) << "all given from the list: it stays as it was";
    EXPECT_EQ(first, expected);
    EXPECT_EQ(second, expected);

    // Another size, shift or flag is another load: loaded, and the list grows by it.
    const std::vector<Ask> others = {{14, 'a'}, {13, 'a', 32}, {13, 'a', 0, FT_LOAD_NO_BITMAP}};
    const auto othersExpected = loadAll(face, others);
    oneStart([&] {
        third = loadAll(face, others);
        loadAll(face, asks);
    });
    EXPECT_EQ(givenForTesting(), int(asks.size()));
    EXPECT_EQ(third, othersExpected);
    oneStart([&] { third = loadAll(face, others); });
    EXPECT_EQ(givenForTesting(), int(others.size()));
    EXPECT_EQ(third, othersExpected);

    // After the first frame nothing is given.
    const int given = givenForTesting();
    EXPECT_EQ(face.load(asks[0]), expected[0]);
    EXPECT_EQ(givenForTesting(), given);
}

// With the pictures kept too, a slot holds a picture from that list when the
// next glyph is given: the slot is refilled in place, not cleared by FreeType.
TEST(KeptOutlines, AGlyphAndItsPictureBothFromTheirListsAreFreeTypesOwn) {
    qv::test::TestHome home;
    Face face;
    ASSERT_TRUE(face.loaded());
    const std::vector<Ask> asks = {{13, 'a'}, {13, 'W'}, {13, 'a', 16}, {28, '&'}, {11, 'g'}, {13, 'a'}};
    const auto expected = loadAll(face, asks);
    const auto bothStart = [&](std::vector<Slot>& into) {
        keptglyphs::keepForNextStart(kProgram);
        oneStart([&] { into = loadAll(face, asks); });
    };
    std::vector<Slot> first, second;
    bothStart(first);
    bothStart(second);
    EXPECT_EQ(givenForTesting(), int(asks.size()));
    EXPECT_EQ(keptglyphs::givenForTesting(), int(asks.size()));
    EXPECT_EQ(first, expected);
    EXPECT_EQ(second, expected);
}

TEST(KeptOutlines, TheListReadsBackAndRefusesWhatIsNotItsOwn) {
    const std::string fingerprint = "123:4.5:6:7";
    Loaded glyph;
    glyph.key = {1, 2};
    glyph.metrics = {640, 704, 64, 704, 768, -320, 64, 1024};
    glyph.linearHoriAdvance = 50331;
    glyph.advanceX = 768;
    glyph.points = {0, 0, 64, 0, 64, 704};
    glyph.tags = std::string("\x01\x01\x00", 3);
    glyph.contours = {2};
    Loaded space;
    space.key = {3, 4};
    const List list{{2, 12, 1}, {glyph, space}};
    const std::string bytes = encode(fingerprint, list);

    const auto read = decode(bytes, fingerprint);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->freetype, list.freetype);
    EXPECT_EQ(read->glyphs, list.glyphs);

    EXPECT_FALSE(decode(bytes, "another program"));
    EXPECT_FALSE(decode(bytes, ""));
    EXPECT_FALSE(decode(bytes.substr(0, bytes.size() - 1), fingerprint));
    EXPECT_FALSE(decode(bytes + "x", fingerprint));
    EXPECT_FALSE(decode("", fingerprint));
    Loaded broken = glyph;
    broken.contours = {7};  // ends past the last point
    EXPECT_FALSE(decode(encode(fingerprint, {{2, 12, 1}, {broken}}), fingerprint));
}

}  // namespace
}  // namespace qv::design::keptoutlines
