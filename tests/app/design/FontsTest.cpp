#include <gtest/gtest.h>

#include <QFile>
#include <QFontDatabase>
#include <QTemporaryDir>

#include "app/design/Fonts.h"
#include "app/design/TextStyles.h"
#include "support/TestHome.h"

namespace qv::design {
namespace {

TEST(BrandFonts, EveryShippedFaceRegisters) {
    const auto& faces = registeredBrandFonts();
    for (const auto& face : kBrandFaces) {
        EXPECT_TRUE(faces.contains(face.name)) << face.name;
    }
}

TEST(BrandFonts, WeightPicksTheFace) {
    struct Case {
        bool display;
        QFont::Weight weight;
        const char* face;
    };
    const Case cases[] = {
        {false, QFont::Thin, "QVOxanium-Regular"},
        {false, QFont::Light, "QVOxanium-Regular"},
        {false, QFont::Normal, "QVOxanium-Regular"},
        {false, QFont::Medium, "QVOxanium-Medium"},
        {false, QFont::DemiBold, "QVOxanium-SemiBold"},
        {false, QFont::Bold, "QVOxanium-Bold"},
        {false, QFont::ExtraBold, "QVOxanium-Bold"},
        {false, QFont::Black, "QVOxanium-Bold"},
        {true, QFont::Light, "QVOrbit-SemiBold"},
        {true, QFont::Medium, "QVOrbit-SemiBold"},
        {true, QFont::Bold, "QVOrbit-Bold"},
        {true, QFont::Black, "QVOrbit-Bold"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(brandFaceName(c.display, c.weight), c.face);
        EXPECT_TRUE(isBrandFace(brandFont(c.display, 14, c.weight), c.face)) << c.face;
    }
}

// A missing file and a file that is no font both leave their face out, and
// a request for it falls back to the system font of the same size and weight.
TEST(BrandFonts, MissingFacesFallBackToTheSystemFont) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(QFile::copy(":/fonts/QVOxanium-Regular.ttf", dir.filePath("QVOxanium-Regular.ttf")));
    QFile broken(dir.filePath("QVOxanium-Bold.ttf"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a font");
    broken.close();

    const BrandFaceSet faces = registerBrandFonts(dir.path());
    EXPECT_EQ(faces, BrandFaceSet{"QVOxanium-Regular"});

    setRegisteredBrandFontsForTesting(&faces);
    EXPECT_TRUE(isBrandFace(brandFont(false, 15, QFont::Normal), "QVOxanium-Regular"));
    const QFont bold = brandFont(false, 15, QFont::Bold);
    const QFont system = systemFont(15, QFont::Bold);
    EXPECT_EQ(bold, system);
    EXPECT_EQ(brandFont(true, 30, QFont::DemiBold), systemFont(30, QFont::DemiBold));

    const BrandFaceSet none;
    setRegisteredBrandFontsForTesting(&none);
    EXPECT_EQ(themedFont(Appearance::Space, FontDesign::Default, 12, QFont::Medium), systemFont(12, QFont::Medium));
    setRegisteredBrandFontsForTesting(nullptr);
}

TEST(FontFunctions, FollowTheAppearance) {
    // "space": brand faces, except monospaced text.
    EXPECT_TRUE(
        isBrandFace(themedFont(Appearance::Space, FontDesign::Default, 12, QFont::DemiBold), "QVOxanium-SemiBold"));
    EXPECT_EQ(themedFont(Appearance::Space, FontDesign::Monospaced, 12, QFont::Normal),
              systemFont(12, QFont::Normal, FontDesign::Monospaced));
    EXPECT_TRUE(isBrandFace(chromeFont(Appearance::Space, 11, QFont::Medium, QFont::Bold), "QVOxanium-Medium"));
    EXPECT_TRUE(isBrandFace(displayFont(Appearance::Space, 30, QFont::Normal), "QVOrbit-SemiBold"));

    // "art": condensed chrome in the art weight; display black and compressed whatever is asked.
    const QFont chrome = chromeFont(Appearance::Art, 11, QFont::Medium, QFont::Bold);
    EXPECT_EQ(chrome.weight(), QFont::Bold);
    EXPECT_EQ(chrome.stretch(), QFont::Condensed);
    const QFont display = displayFont(Appearance::Art, 30, QFont::Light);
    EXPECT_EQ(display.weight(), QFont::Black);
    EXPECT_LT(display.stretch(), QFont::Condensed);

    for (auto appearance : {Appearance::Light, Appearance::Dark, Appearance::Auto}) {
        EXPECT_EQ(displayFont(appearance, 30, QFont::Light), systemFont(30, QFont::Light));
        EXPECT_EQ(chromeFont(appearance, 11, QFont::Medium, QFont::Bold), systemFont(11, QFont::Medium));
    }
}

TEST(ChromeTextStyle, SpacingAndCaseByAppearance) {
    const ChromeText style{.size = 12, .weight = QFont::Medium, .artWeight = QFont::Bold, .tracking = 0, .em = 0.07};
    struct Case {
        Appearance appearance;
        double spacing;
        bool upper;
    };
    const Case cases[] = {
        {Appearance::Space, 0.3, false},  // raised to 0.025 × size
        {Appearance::Light, 0.0, false},
        {Appearance::Art, 0.84, true},  // em × size
    };
    for (const auto& c : cases) {
        const TextStyle resolved = style.resolve(c.appearance);
        EXPECT_NEAR(resolved.letterSpacing, c.spacing, 1e-9) << appearanceName(c.appearance);
        EXPECT_EQ(resolved.upperCase, c.upper) << appearanceName(c.appearance);
    }

    // A wider tracking than the space minimum is kept; an art size wins in "art".
    ChromeText wide = style;
    wide.tracking = 1.0;
    wide.artSize = 20;
    EXPECT_NEAR(wide.resolve(Appearance::Space).letterSpacing, 1.0, 1e-9);
    EXPECT_NEAR(wide.resolve(Appearance::Art).letterSpacing, 1.4, 1e-9);
    wide.mono = true;
    EXPECT_EQ(wide.resolve(Appearance::Art).font, systemFont(20, QFont::Bold, FontDesign::Monospaced));
}

// Capitals never change what a unit says: "80 mV" is not "80 MV" (megavolts).
TEST(ChromeTextStyle, UpperCaseKeepsUnitsThatMixCases) {
    const TextStyle upper{QFont(), 0, true};
    struct Case {
        const char* text;
        const char* shown;
    };
    for (const auto& c : {
             Case{"healthy under 80 mV", "HEALTHY UNDER 80 mV"},
             Case{"healthy above 500 k\u03a9", "HEALTHY ABOVE 500 k\u03a9"},
             Case{"used \u00b7 2.3\u00a0kWh", "USED \u00b7 2.3\u00a0kWh"},
             Case{"Tesla supplies km", "TESLA SUPPLIES KM"},
             Case{"  two  spaces ", "  TWO  SPACES "},
             // A capital after a quote starts a word; one after a letter marks a unit.
             Case{"\u201cWhen new\u201d baseline", "\u201cWHEN NEW\u201d BASELINE"},
             Case{"(kWh) (MWh)", "(kWh) (MWh)"},
         }) {
        EXPECT_EQ(upper.apply(QString::fromUtf8(c.text)), QString::fromUtf8(c.shown)) << c.text;
    }
    EXPECT_EQ(TextStyle{}.apply(QStringLiteral("80 mV")), QStringLiteral("80 mV"));
}

}  // namespace
}  // namespace qv::design
