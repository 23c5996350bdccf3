#include <gtest/gtest.h>

#include "app/design/MapColors.h"
#include "app/design/Palette.h"
#include "support/TestHome.h"

namespace qv::design {
namespace {

class ColorRolesTest : public ::testing::Test {
protected:
    qv::test::TestHome home;
};

// The map's buttons and its default line sit on tiles, not on paper: "art"
// and "space" must not turn them into the paper palette; only the scheme
// decides.
TEST_F(ColorRolesTest, MapButtonsFollowTheSchemeAlone) {
    const QColor lightAccent = [] {
        ScopedAppearance light(Appearance::Light);
        return design::MapColors::defaultLine();
    }();
    for (const bool dark : {false, true}) {
        const auto reference = [&] {
            ScopedAppearance light(Appearance::Light);
            return design::MapColors::forScheme(dark);
        }();
        for (const Appearance appearance : {Appearance::Art, Appearance::Space}) {
            ScopedAppearance scoped(appearance);
            const auto colors = design::MapColors::forScheme(dark);
            EXPECT_EQ(colors.navFill, reference.navFill) << dark;
            EXPECT_EQ(colors.navInk, reference.navInk) << dark;
            EXPECT_EQ(colors.pinInk, reference.pinInk) << dark;
            EXPECT_EQ(colors.pinBorder, reference.pinBorder) << dark;
            EXPECT_EQ(colors.coordinateText, reference.coordinateText) << dark;
            EXPECT_EQ(design::MapColors::defaultLine(), lightAccent);
        }
    }
}

// The shadows under raised controls: barely there on paper, half black in
// the dark, whatever the appearance.
TEST_F(ColorRolesTest, LiftShadowDeepensInTheDark) {
    EXPECT_EQ(liftShadow().resolve(Scheme::Dark), QColor(0, 0, 0, 128));
    EXPECT_NEAR(liftShadow().resolve(Scheme::Light).alphaF(), 0.045, 0.002);
}

}  // namespace
}  // namespace qv::design
