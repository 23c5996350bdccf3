#include <gtest/gtest.h>

#include "app/kit/Tones.h"

namespace qv::design {
namespace {

using design::Appearance;
using design::Scheme;
using design::ScopedAppearance;

QString hex(const design::Color& color) { return color.resolved().name(QColor::HexRgb); }

TEST(KitTones, TextColorsFollowTheAppearanceWhileFillsStayFixed) {
    struct Case {
        Appearance appearance;
        Scheme scheme;
        const char* goodText;
        const char* infoText;
        const char* neutralFill;
    };
    const Case cases[] = {
        {Appearance::Light, Scheme::Light, "#006300", "#2a78d6", "#85837b"},
        {Appearance::Dark, Scheme::Dark, "#3cc23c", "#4a91e8", "#807e77"},
        {Appearance::Art, Scheme::Light, "#006300", "#f2761b", "#6e6a61"},
        {Appearance::Space, Scheme::Dark, "#6cdda8", "#72ddf7", "#9aadc7"},
    };
    for (const Case& c : cases) {
        ScopedAppearance scope(c.appearance, c.scheme);
        EXPECT_EQ(hex(toneTextColor(QVTone::Good)), c.goodText);
        EXPECT_EQ(hex(toneTextColor(QVTone::Info)), c.infoText);
        EXPECT_EQ(hex(toneTextColor(QVTone::Antimold)), c.infoText);
        EXPECT_EQ(hex(toneColor(QVTone::Neutral)), c.neutralFill);
        EXPECT_EQ(hex(toneColor(QVTone::Info)), c.infoText);
        EXPECT_EQ(hex(toneColor(QVTone::Good)), "#0ca30c");
        EXPECT_EQ(hex(toneColor(QVTone::Warning)), "#fab219");
        EXPECT_EQ(hex(toneColor(QVTone::Serious)), "#ec835a");
        EXPECT_EQ(hex(toneColor(QVTone::Critical)), "#d03b3b");
    }
}

TEST(KitTones, SeverityIsCaseBlindAndInfoIsNeutral) {
    const std::pair<std::optional<std::string_view>, QVTone> cases[] = {
        {"critical", QVTone::Critical},  {"CRITICAL", QVTone::Critical}, {"Serious", QVTone::Serious},
        {"warning", QVTone::Warning},    {"info", QVTone::Neutral},      {"Info", QVTone::Neutral},
        {"notice", QVTone::Warning},     {"error", QVTone::Warning},     {"", QVTone::Warning},
        {std::nullopt, QVTone::Warning},
    };
    for (const auto& [severity, tone] : cases) EXPECT_EQ(toneForSeverity(severity), tone) << severity.value_or("-");
}

TEST(KitTones, SeriesColorsHashUtf16Units) {
    EXPECT_EQ(seriesColorIndex(""), 0);
    EXPECT_EQ(hex(seriesColor("")), "#2a78d6");
    EXPECT_EQ(seriesColorIndex("A"), 65 % 12);
    EXPECT_EQ(hex(seriesColor("A")), "#0891b2");
    EXPECT_EQ(seriesColorIndex("AB"), (65 * 31 + 66) % 12);
    // Both surrogate halves of an emoji take part.
    const QString car = QString::fromUtf8("\xF0\x9F\x9A\x97");  // U+1F697
    ASSERT_EQ(car.size(), 2);
    EXPECT_EQ(seriesColorIndex(car), static_cast<int>((0xD83Du * 31u + 0xDE97u) % 12u));
    // A long name wraps the hash at 32 bits instead of overflowing.
    const QString longName(200, QChar('z'));
    std::uint32_t hash = 0;
    for (int i = 0; i < 200; ++i) hash = hash * 31u + 'z';
    EXPECT_EQ(seriesColorIndex(longName), static_cast<int>(hash % 12u));
}

}  // namespace
}  // namespace qv::design
