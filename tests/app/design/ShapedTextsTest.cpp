// Shapings kept per font: a text shaped again by the same font gets exactly
// HarfBuzz's glyphs and positions, and one that differs in anything HarfBuzz
// reads (the font's size, its kerning, its metrics, the text around an item)
// is shaped afresh.

#include <gtest/gtest.h>
#include <hb.h>

#include <QGlyphRun>
#include <QRawFont>
#include <QTextLayout>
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

}  // namespace
}  // namespace qv::design::shapedtexts
