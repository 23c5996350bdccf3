// Glyph pictures kept for the next start: a start gets from the list exactly
// what FreeType renders for the same outline, renders afresh any outline that
// differs (another size, a subpixel shift), and never takes a list that is
// damaged or belongs to another program file.

#include <ft2build.h>
#include <gtest/gtest.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <vector>

#include "app/design/KeptGlyphs.h"
#include "app/design/KeptPictures.h"
#include "app/support/DejaVuFace.h"
#include "app/support/FirstFrame.h"
#include "core/store/CacheFiles.h"
#include "support/TestHome.h"

namespace qv::design::keptglyphs {
namespace {

constexpr std::string_view kProgram = "kept-glyphs-test";
const std::string kFile = "glyphs.kept." + std::string(kProgram);

struct Rendered {
    int left = 0, top = 0;
    unsigned width = 0, rows = 0;
    int pitch = 0;
    std::string pixels;
    bool operator==(const Rendered&) const = default;
};

struct Ask {
    FT_UInt pixels;
    char letter;
    FT_Pos shift;  // in 64ths of a pixel, as Qt places a glyph between pixels
    FT_Render_Mode mode = FT_RENDER_MODE_NORMAL;
};

class Face : public qv::test::DejaVuFace {
public:
    // Loaded and rendered as Qt does: the outline moved to its place, then
    // rendered in the slot.
    Rendered render(const Ask& ask) {
        FT_Set_Pixel_Sizes(face_, 0, ask.pixels);
        FT_Load_Glyph(face_, FT_Get_Char_Index(face_, FT_ULong(ask.letter)), FT_LOAD_NO_BITMAP | FT_LOAD_NO_HINTING);
        FT_Outline_Translate(&face_->glyph->outline, ask.shift, 0);
        if (FT_Render_Glyph(face_->glyph, ask.mode) != 0) return {};
        const FT_Bitmap& bitmap = face_->glyph->bitmap;
        Rendered out{face_->glyph->bitmap_left, face_->glyph->bitmap_top, bitmap.width, bitmap.rows, bitmap.pitch, {}};
        out.pixels.assign(reinterpret_cast<const char*>(bitmap.buffer), std::size_t(bitmap.rows) * bitmap.pitch);
        return out;
    }

private:
    FT_Face face_ = face();
};

std::vector<Rendered> renderAll(Face& face, const std::vector<Ask>& asks) {
    std::vector<Rendered> out;
    for (const auto& ask : asks) out.push_back(face.render(ask));
    return out;
}

// One start: what `render` renders before the window's first frame, then that frame.
void oneStart(const std::function<void()>& render) {
    keepForNextStart(kProgram);
    render();
    ASSERT_TRUE(qv::test::showFirstFrame());
}

TEST(KeptGlyphs, AStartGetsWhatFreeTypeRendersForTheSameOutline) {
    qv::test::TestHome home;
    Face face;
    ASSERT_TRUE(face.loaded());
    const std::vector<Ask> asks = {{13, 'a', 0},  {13, 'W', 0}, {28, '4', 0},
                                   {13, 'a', 16}, {11, 'g', 0}, {13, 'k', 0, FT_RENDER_MODE_LIGHT}};
    const auto expected = renderAll(face, asks);  // no start: FreeType's own

    std::vector<Rendered> first, second, third;
    oneStart([&] { first = renderAll(face, asks); });
    EXPECT_EQ(givenForTesting(), 0) << "nothing kept yet";
    const auto written = cachefiles::read(kFile);
    ASSERT_TRUE(written);
    oneStart([&] { second = renderAll(face, asks); });
    EXPECT_EQ(givenForTesting(), int(asks.size()));
    EXPECT_EQ(cachefiles::read(kFile), written) << "all given from the list: it stays as it was";
    EXPECT_EQ(first, expected);
    EXPECT_EQ(second, expected);

    // Another size and another shift are other outlines: rendered, and the
    // list grows by them.
    const std::vector<Ask> others = {{14, 'a', 0}, {13, 'a', 32}};
    const auto othersExpected = renderAll(face, others);
    oneStart([&] {
        third = renderAll(face, others);
        renderAll(face, asks);
    });
    EXPECT_EQ(givenForTesting(), int(asks.size()));
    EXPECT_EQ(third, othersExpected);
    oneStart([&] { renderAll(face, others); });
    EXPECT_EQ(givenForTesting(), int(others.size()));

    // Subpixel pictures are FreeType's alone.
    oneStart([&] { face.render({13, 'a', 0, FT_RENDER_MODE_LCD}); });
    oneStart([&] { face.render({13, 'a', 0, FT_RENDER_MODE_LCD}); });
    EXPECT_EQ(givenForTesting(), 0);

    // After the first frame nothing is given.
    face.render(asks[0]);
    EXPECT_EQ(givenForTesting(), 0);
}

TEST(KeptGlyphs, TheListReadsBackAndRefusesWhatIsNotItsOwn) {
    const std::string fingerprint = "123:4.5:6:7";
    const std::string pixels("\x00\x40\x80\x00\xff\x10\x20\x00", 8);
    Glyph small{{{1, 2}, 30, 2, FT_RENDER_MODE_NORMAL}, 1, 9, 3, 2, 4, pixels};
    Glyph empty{{{3, 4}, 8, 1, FT_RENDER_MODE_LIGHT}, 0, 0, 0, 0, 0, {}};
    const List list{{2, 12, 1}, {small, empty}};
    const std::string bytes = encode(fingerprint, list);

    const auto read = decode(bytes, fingerprint);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->freetype, list.freetype);
    ASSERT_EQ(read->glyphs.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        const Glyph& a = read->glyphs[i];
        const Glyph& b = list.glyphs[i];
        EXPECT_TRUE(a.outline == b.outline && a.left == b.left && a.top == b.top && a.width == b.width &&
                    a.rows == b.rows && a.pitch == b.pitch && a.pixels == b.pixels)
            << i;
    }

    Glyph narrowPitch = small;
    narrowPitch.pitch = 2;  // less than its width
    narrowPitch.pixels = narrowPitch.pixels.substr(0, 4);
    Glyph wrongSize = small;
    wrongSize.pixels.remove_suffix(1);
    const std::string wide(2000, '\0');
    Glyph huge = small;
    huge.width = huge.pitch = 2000;
    huge.rows = 1;
    huge.pixels = wide;
    std::string wrongMagic = bytes;
    wrongMagic[0] = char(wrongMagic[0] ^ 0x01);
    const struct {
        const char* name;
        std::string bytes;
        std::string fingerprint;
    } refused[] = {
        {"another program file", bytes, "123:4.5:6:8"},
        {"no program file", bytes, ""},
        {"cut short", bytes.substr(0, bytes.size() - 3), fingerprint},
        {"trailing bytes", bytes + "x", fingerprint},
        {"not this kind of list", wrongMagic, fingerprint},
        // The count promises a glyph more than follows.
        {"fewer glyphs than counted", encode(fingerprint, list).substr(0, bytes.size() - 48), fingerprint},
        {"a pitch narrower than the picture", encode(fingerprint, {{2, 12, 1}, {narrowPitch}}), fingerprint},
        {"pixels that do not fill the picture", encode(fingerprint, {{2, 12, 1}, {wrongSize}}), fingerprint},
        {"a picture wider than any glyph", encode(fingerprint, {{2, 12, 1}, {huge}}), fingerprint},
        {"empty", "", fingerprint},
    };
    for (const auto& c : refused) EXPECT_FALSE(decode(c.bytes, c.fingerprint)) << c.name;
}

TEST(KeptGlyphs, ADamagedListIsRenderedAfreshAndReplaced) {
    qv::test::TestHome home;
    Face face;
    ASSERT_TRUE(face.loaded());
    const Ask ask{13, 'Q', 0};
    const auto expected = face.render(ask);
    cachefiles::write(kFile, "QVKG, but not a list");
    Rendered got;
    oneStart([&] { got = face.render(ask); });
    EXPECT_EQ(got, expected);
    EXPECT_EQ(givenForTesting(), 0);
    const auto written = cachefiles::read(kFile);
    ASSERT_TRUE(written);
    EXPECT_TRUE(decode(*written, keptpictures::programFingerprint().toStdString()));
}

}  // namespace
}  // namespace qv::design::keptglyphs
