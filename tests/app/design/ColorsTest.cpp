#include <gtest/gtest.h>

#include <limits>

#include "app/design/Colors.h"
#include "app/design/Palette.h"
#include "support/TestHome.h"

namespace qv::design {
namespace {

TEST(HexScan, ReadsLikeThePlatformScanner) {
    constexpr auto kMax = std::numeric_limits<std::uint64_t>::max();
    struct Case {
        const char* text;
        std::uint64_t value;
    };
    const Case cases[] = {
        {"f2eee3", 0xf2eee3},
        {"F2EEE3", 0xf2eee3},
        {"", 0},
        {"zz", 0},           // a letter beyond f: no digit at all
        {"  \t\nab", 0xab},  // leading white space is skipped
        {"\xc2\xa0"
         "ab",
         0xab},  // so is a no-break space
        {"0x1f", 0x1f},
        {"0X1F", 0x1f},
        {"0x", 0},  // prefix without digits
        {"0xg1", 0},
        {"12g34", 0x12},  // stops at the first stray character
        {"ab cd", 0xab},  // inner white space stops too
        {"-12", 0},       // no sign
        {"ffffffffffffffff", kMax},
        {"1ffffffffffffffff", kMax},  // overflow saturates
        {"123456789abcdef0123", kMax},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(scanHex(c.text), c.value) << '"' << c.text << '"';
    }
}

TEST(HexColor, TakesTheLowTwentyFourBits) {
    struct Case {
        const char* hex;
        QRgb rgb;
    };
    const Case cases[] = {
        {"#f2eee3", qRgb(0xf2, 0xee, 0xe3)},
        {"8ef0a1", qRgb(0x8e, 0xf0, 0xa1)},
        {"#abc", qRgb(0x00, 0x0a, 0xbc)},       // no short form
        {"#11223344", qRgb(0x22, 0x33, 0x44)},  // no alpha form
        {"", qRgb(0, 0, 0)},
        {"#", qRgb(0, 0, 0)},
        {"#zebra", qRgb(0, 0, 0)},
        {"##12#34#56", qRgb(0x12, 0x34, 0x56)},  // every "#" is removed
        {"#12 3456", qRgb(0, 0, 0x12)},
        {"#1ffffffffffffffff", qRgb(0xff, 0xff, 0xff)},  // saturated scan
    };
    for (const auto& c : cases) {
        const QColor color = hexColor(c.hex, 0.5).light();
        EXPECT_EQ(color.rgb(), c.rgb) << c.hex;
        EXPECT_NEAR(color.alphaF(), 0.5, 0.01) << c.hex;
    }
}

TEST(ColorMemo, KeysKeepTheTextAndTheShortestOpacity) {
    EXPECT_EQ(opacityKey(1.0), "1.0");
    EXPECT_EQ(opacityKey(0.055), "0.055");
    EXPECT_EQ(opacityKey(0.1 + 0.2), "0.30000000000000004");
    EXPECT_EQ(opacityKey(0.0), "0.0");

    hexColor("#f2eee3", 1.0);
    EXPECT_TRUE(ColorMemo::contains("hex|#f2eee3|1.0"));
    dynamicColor("#a8a69d", "#605e58", 1.0, 1.0);
    EXPECT_TRUE(ColorMemo::contains("pair|#a8a69d|#605e58|1.0|1.0"));
    // Both sides of a pair go through the memo as well.
    EXPECT_TRUE(ColorMemo::contains("hex|#a8a69d|1.0"));
    EXPECT_TRUE(ColorMemo::contains("hex|#605e58|1.0"));

    // The same colour spelled three ways: three entries, one colour.
    const auto before = ColorMemo::size();
    const Color a = hexColor("#8EF0A1", 1.0), b = hexColor("#8ef0a1", 1.0), c = hexColor("8ef0a1", 1.0);
    EXPECT_EQ(a, b);
    EXPECT_EQ(b, c);
    EXPECT_EQ(paletteMint(), c);
    EXPECT_GE(ColorMemo::size(), before + 2);  // "8ef0a1" may already be there for the mint
    const auto settled = ColorMemo::size();
    hexColor("#8ef0a1", 1.0);
    EXPECT_EQ(ColorMemo::size(), settled);
}

class ThemedColorTest : public ::testing::Test {
protected:
    qv::test::TestHome home;
};

TEST_F(ThemedColorTest, ResolvesByAppearanceAndScheme) {
    const Color standard = dynamicColor("#0a0a09", "#fafaf8", 0.3, 0.7);
    struct Case {
        Appearance appearance;
        Scheme autoScheme;
        QRgb rgb;
        double alpha;
    };
    const Case cases[] = {
        {Appearance::Light, Scheme::Dark, qRgb(0x0a, 0x0a, 0x09), 0.3},
        {Appearance::Dark, Scheme::Light, qRgb(0xfa, 0xfa, 0xf8), 0.7},
        {Appearance::Auto, Scheme::Light, qRgb(0x0a, 0x0a, 0x09), 0.3},
        {Appearance::Auto, Scheme::Dark, qRgb(0xfa, 0xfa, 0xf8), 0.7},
        {Appearance::Art, Scheme::Dark, qRgb(0x14, 0x14, 0x14), 0.9},
        {Appearance::Space, Scheme::Light, qRgb(0xed, 0xf4, 0xff), 0.9},
    };
    for (const auto& c : cases) {
        ScopedAppearance scoped(c.appearance, c.autoScheme);
        const QColor color = themedColor("#141414", standard, 0.9);
        EXPECT_EQ(color.rgb(), c.rgb) << appearanceName(c.appearance);
        EXPECT_NEAR(color.alphaF(), c.alpha, 0.01) << appearanceName(c.appearance);
    }
}

TEST_F(ThemedColorTest, SpaceSubstitutesOnlyTheExactText) {
    ScopedAppearance space(Appearance::Space);
    EXPECT_EQ(QColor(themedColor("#f2761b", Color())).rgb(), qRgb(0x72, 0xdd, 0xf7));
    EXPECT_EQ(QColor(themedColor("#F2761B", Color())).rgb(), qRgb(0xf2, 0x76, 0x1b));
    EXPECT_EQ(QColor(themedColor("#123456", Color())).rgb(), qRgb(0x12, 0x34, 0x56));
}

TEST_F(ThemedColorTest, PairWithEqualSidesStillFollowsTheScheme) {
    const Color pair = dynamicColor("#336699", "#336699", 1.0, 0.25);
    EXPECT_NEAR(pair.resolve(Scheme::Light).alphaF(), 1.0, 0.01);
    EXPECT_NEAR(pair.resolve(Scheme::Dark).alphaF(), 0.25, 0.01);
    EXPECT_TRUE(ColorMemo::contains("pair|#336699|#336699|1.0|0.25"));
}

TEST_F(ThemedColorTest, CarStateAndActivityColours) {
    ScopedAppearance light(Appearance::Light);
    EXPECT_EQ(vehicleStateColor("ONLINE"), paletteGreen());
    EXPECT_EQ(vehicleStateColor("offline"), paletteRed());
    EXPECT_EQ(QColor(vehicleStateColor(std::nullopt)).rgb(), qRgb(0x85, 0x83, 0x7b));
    EXPECT_EQ(QColor(activityColor("AntiMold")).rgb(), qRgb(0x2a, 0x78, 0xd6));
    EXPECT_EQ(QColor(activityColor("charging")).rgb(), qRgb(0x00, 0x63, 0x00));
    {
        ScopedAppearance space(Appearance::Space);
        EXPECT_EQ(QColor(activityColor("driving")).rgb(), qRgb(0x72, 0xdd, 0xf7));
        EXPECT_EQ(QColor(activityColor("charging")).rgb(), qRgb(0x6c, 0xdd, 0xa8));
        EXPECT_EQ(QColor(activityColor("parked")).rgb(), qRgb(0x9a, 0xad, 0xc7));
        EXPECT_EQ(QColor(vehicleStateColor("asleep")).rgb(), qRgb(0x9a, 0xad, 0xc7));
    }
}

}  // namespace
}  // namespace qv::design
