// Shapings kept per font: a text shaped again by the same font gets exactly
// HarfBuzz's glyphs and positions, and one that differs in anything HarfBuzz
// reads (the font's size, its kerning, its metrics, the text around an item)
// is shaped afresh. What the window shaped before its first frame is given
// in the next start, by a font of the same face, scale and advances only.

#include <gtest/gtest.h>
#include <hb.h>

#include <QGlyphRun>
#include <QRawFont>
#include <QTextLayout>
#include <string>
#include <thread>
#include <vector>

#include "app/design/Fonts.h"
#include "app/design/ShapedTexts.h"

namespace qv::design::shapedtexts {
namespace {

struct GlyphRun {
    QString face;
    QList<quint32> glyphs;
    QList<QPointF> positions;
    bool operator==(const GlyphRun&) const = default;
};

// The glyph runs of one line of text, laid out as Qt lays out a label.
std::vector<GlyphRun> runsOf(const QString& text, const QFont& font, bool designMetrics = false) {
    QTextLayout layout(text, font);
    QTextOption option;
    option.setUseDesignMetrics(designMetrics);
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    std::vector<GlyphRun> runs;
    for (const QGlyphRun& run : layout.glyphRuns())
        runs.push_back({run.rawFont().familyName(), run.glyphIndexes(), run.positions()});
    return runs;
}

QFont hinted(int pixels) {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(pixels);
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}

QFont withoutKerning(QFont font) {
    font.setKerning(false);
    return font;
}

struct Case {
    const char* name;
    QFont font;
    QString text;
    bool designMetrics = false;
};

std::vector<Case> cases() {
    const QFont body = brandFont(false, 13, QFont::Normal);
    return {
        {"plain", body, QStringLiteral("Battery 82 %")},
        {"larger, same text", brandFont(false, 17, QFont::Normal), QStringLiteral("Battery 82 %")},
        {"display face", brandFont(true, 28, QFont::Bold), QStringLiteral("412 km")},
        {"kerned pairs", body, QStringLiteral("AVATAR Tokyo")},
        {"the same, unkerned", withoutKerning(body), QStringLiteral("AVATAR Tokyo")},
        {"ligatures", hinted(13), QStringLiteral("office fluffy")},
        // Hinted advances differ from the design's: Qt's flag for design
        // metrics is part of what the font shapes with.
        {"hinted", hinted(11), QStringLiteral("Wall connector")},
        {"hinted, design metrics", hinted(11), QStringLiteral("Wall connector"), true},
        {"a combining accent", hinted(13), QStringLiteral("e\u0301cole")},
        {"right to left", hinted(13), QStringLiteral("\u05e9\u05dc\u05d5\u05dd")},
        {"joined letters", hinted(13), QStringLiteral("\u0645\u0631\u062d\u0628\u0627")},
        // Shaped in items, each with the text around it.
        {"scripts mixed", hinted(13), QStringLiteral("Model 3 \u05e9\u05dc\u05d5\u05dd km")},
        // The arrow comes from a stand-in face.
        {"with a stand-in", body, QStringLiteral("AC input \u2192 battery")},
    };
}

TEST(ShapedTexts, AFontGivesAgainExactlyWhatHarfBuzzShaped) {
    const auto table = cases();
    setKeeping(false);
    std::vector<std::vector<GlyphRun>> expected;
    for (const auto& c : table) expected.push_back(runsOf(c.text, c.font, c.designMetrics));

    setKeeping(true);
    for (int pass = 0; pass < 2; ++pass) {
        const Counts before = countsForTesting();
        for (std::size_t i = 0; i < table.size(); ++i) {
            SCOPED_TRACE(table[i].name);
            EXPECT_EQ(runsOf(table[i].text, table[i].font, table[i].designMetrics), expected[i]) << "pass " << pass;
        }
        const Counts after = countsForTesting();
        if (pass == 1) {
            EXPECT_GT(after.given - before.given, int(table.size()) - 2) << "all but the mixed text were kept";
            EXPECT_LE(after.shaped - before.shaped, 3) << "only the mixed text's items, shaped in context";
        }
    }
    setKeeping(false);
}

TEST(ShapedTexts, AFontKeepsABoundedNumberAndStaysRight) {
    const QFont font = hinted(12);
    const QString first = QStringLiteral("Charging 0");
    setKeeping(false);
    const auto expected = runsOf(first, font);
    setKeeping(true);
    ASSERT_EQ(runsOf(first, font), expected);
    // A changing value past the font's bound: it starts again, and the first
    // text is shaped afresh, the same as before.
    for (std::size_t i = 1; i <= kKeptPerFont; ++i) runsOf(QStringLiteral("Charging %1").arg(i), font);
    const Counts before = countsForTesting();
    EXPECT_EQ(runsOf(first, font), expected);
    EXPECT_EQ(countsForTesting().shaped - before.shaped, 1);
    setKeeping(false);
}

// The glyphs HarfBuzz gives a letter, shaped as an item of `text` from
// `offset`: a joining letter takes its form from the letters around it.
std::vector<hb_codepoint_t> glyphsOfItem(hb_font_t* font, const std::u16string& text, unsigned int offset, int length) {
    hb_buffer_t* buffer = hb_buffer_create();
    hb_buffer_add_utf16(buffer, reinterpret_cast<const uint16_t*>(text.data()), int(text.size()), offset, length);
    hb_buffer_guess_segment_properties(buffer);
    hb_shape(font, buffer, nullptr, 0);
    unsigned int count = 0;
    const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
    std::vector<hb_codepoint_t> glyphs;
    for (unsigned int i = 0; i < count; ++i) glyphs.push_back(infos[i].codepoint);
    hb_buffer_destroy(buffer);
    return glyphs;
}

TEST(ShapedTexts, AnItemWithTextAroundItIsShapedInItsContext) {
    hb_blob_t* blob = hb_blob_create_from_file("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    hb_face_t* face = hb_face_create(blob, 0);
    hb_font_t* font = hb_font_create(face);
    ASSERT_GT(hb_face_get_glyph_count(face), 0u);
    const std::u16string beh = u"\u0628", behBeh = u"\u0628\u0628";
    setKeeping(true);
    const auto alone = glyphsOfItem(font, beh, 0, -1);
    const auto beforeAnother = glyphsOfItem(font, behBeh, 0, 1);
    setKeeping(false);
    const auto beforeAnotherAfresh = glyphsOfItem(font, behBeh, 0, 1);
    EXPECT_NE(alone, beforeAnother) << "the joined form, not the one kept for the letter alone";
    EXPECT_EQ(beforeAnother, beforeAnotherAfresh);
    hb_font_destroy(font);
    hb_face_destroy(face);
    hb_blob_destroy(blob);
}

struct Placed {
    hb_codepoint_t glyph;
    std::uint32_t cluster;
    hb_position_t advance, xOffset, yOffset;
    bool operator==(const Placed&) const = default;
};

// A text shaped whole, as Qt shapes a label's.
std::vector<Placed> shapeWhole(hb_font_t* font, const std::u16string& text) {
    hb_buffer_t* buffer = hb_buffer_create();
    hb_buffer_add_utf16(buffer, reinterpret_cast<const uint16_t*>(text.data()), int(text.size()), 0, -1);
    hb_buffer_guess_segment_properties(buffer);
    hb_shape_full(font, buffer, nullptr, 0, nullptr);
    unsigned int count = 0;
    const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
    const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, nullptr);
    std::vector<Placed> placed;
    for (unsigned int i = 0; i < count; ++i)
        placed.push_back({infos[i].codepoint, infos[i].cluster, positions[i].x_advance, positions[i].x_offset,
                          positions[i].y_offset});
    hb_buffer_destroy(buffer);
    return placed;
}

// A font of a face opened from its file, as each start opens its own.
class FileFont {
public:
    FileFont(const char* file, int pixels, hb_position_t widened = 0) {
        hb_blob_t* blob = hb_blob_create_from_file(file);
        face_ = hb_face_create(blob, 0);
        hb_blob_destroy(blob);
        font_ = hb_font_create(face_);
        hb_font_set_scale(font_, pixels * 64, pixels * 64);
        hb_font_set_ppem(font_, unsigned(pixels), unsigned(pixels));
        if (widened != 0) {
            // Advances a given number of 64ths wider, as a face Qt makes bolder.
            hb_font_t* parent = font_;
            font_ = hb_font_create_sub_font(parent);
            hb_font_destroy(parent);
            hb_font_funcs_t* funcs = hb_font_funcs_create();
            hb_font_funcs_set_glyph_h_advance_func(
                funcs,
                [](hb_font_t* font, void* widening, hb_codepoint_t glyph, void*) {
                    return hb_font_get_glyph_h_advance(hb_font_get_parent(font), glyph) +
                           *static_cast<hb_position_t*>(widening);
                },
                nullptr, nullptr);
            widened_ = widened;
            hb_font_set_funcs(font_, funcs, &widened_, nullptr);
            hb_font_funcs_destroy(funcs);
        }
    }
    ~FileFont() {
        hb_font_destroy(font_);
        hb_face_destroy(face_);
    }
    FileFont(const FileFont&) = delete;
    FileFont& operator=(const FileFont&) = delete;
    hb_font_t* get() const { return font_; }

private:
    hb_face_t* face_ = nullptr;
    hb_font_t* font_ = nullptr;
    hb_position_t widened_ = 0;
};

constexpr const char* kSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kSansBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
constexpr std::string_view kFingerprint = "fonts of the test";

const std::vector<std::u16string>& texts() {
    static const std::vector<std::u16string> made = {u"Battery 82 %", u"AVATAR Tokyo", u"office fluffy", u"e\u0301cole",
                                                     u"\u05e9\u05dc\u05d5\u05dd"};
    return made;
}

// HarfBuzz's own shapings, nothing kept.
std::vector<std::vector<Placed>> shapedAfresh(const FileFont& font) {
    setKeeping(false);
    std::vector<std::vector<Placed>> shaped;
    for (const auto& text : texts()) shaped.push_back(shapeWhole(font.get(), text));
    return shaped;
}

// One start's window: what it shapes until its first frame, given the list
// the last one kept; returns the list it keeps, and how many shapings it
// took from the last.
struct Start {
    std::optional<std::string> kept;
    int givenFromLast = 0;
    int shaped = 0;
};
Start oneStart(const FileFont& font, std::optional<std::string> last, std::string_view fingerprint,
               const std::vector<std::vector<Placed>>& expected) {
    setKeeping(true);
    noteForNextStart(std::this_thread::get_id());
    if (last) giveFromLastStart(*last, fingerprint);
    const int given = givenFromLastStartForTesting();
    const int shaped = countsForTesting().shaped;
    for (std::size_t i = 0; i < texts().size(); ++i) EXPECT_EQ(shapeWhole(font.get(), texts()[i]), expected[i]);
    Start start{std::nullopt, givenFromLastStartForTesting() - given, countsForTesting().shaped - shaped};
    start.kept = endNoting(fingerprint);
    setKeeping(false);
    return start;
}

TEST(ShapedTexts, ALaterStartGetsWhatTheWindowShapedBeforeItsFirstFrame) {
    const FileFont first(kSans, 13);
    const auto expected = shapedAfresh(first);
    const Start one = oneStart(first, std::nullopt, kFingerprint, expected);
    ASSERT_TRUE(one.kept) << "everything was shaped afresh";
    EXPECT_EQ(one.shaped, int(texts().size()));

    // The next start opens the face again: a font of its own.
    const FileFont next(kSans, 13);
    const Start two = oneStart(next, one.kept, kFingerprint, expected);
    EXPECT_EQ(two.givenFromLast, int(texts().size()));
    EXPECT_EQ(two.shaped, 0);
    EXPECT_FALSE(two.kept) << "the list stands as it was";
}

TEST(ShapedTexts, AListIsNotGivenWhereItsShapingsMayDiffer) {
    const FileFont first(kSans, 13);
    const std::optional<std::string> list = oneStart(first, std::nullopt, kFingerprint, shapedAfresh(first)).kept;
    ASSERT_TRUE(list);
    std::string otherCount = *list;
    otherCount[otherCount.find("fonts of the test") + kFingerprint.size() + 4] ^= 0x40;

    struct Case {
        const char* name;
        const char* file;
        int pixels;
        hb_position_t widened;
        std::string bytes;
        std::string_view fingerprint;
    };
    const std::vector<Case> cases = {
        {"another fingerprint", kSans, 13, 0, *list, "fonts after a change"},
        {"cut short", kSans, 13, 0, list->substr(0, list->size() - 7), kFingerprint},
        {"damaged", kSans, 13, 0, otherCount, kFingerprint},
        {"another size", kSans, 14, 0, *list, kFingerprint},
        {"another face", kSansBold, 13, 0, *list, kFingerprint},
        {"wider advances", kSans, 13, 32, *list, kFingerprint},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const FileFont font(c.file, c.pixels, c.widened);
        const Start start = oneStart(font, c.bytes, c.fingerprint, shapedAfresh(font));
        EXPECT_EQ(start.givenFromLast, 0);
        EXPECT_EQ(start.shaped, int(texts().size()));
    }
}

}  // namespace
}  // namespace qv::design::shapedtexts
