#include <gtest/gtest.h>

#include "app/shared/widgets/CarWidgetView.h"
#include "app/shared/widgets/WidgetParts.h"
#include "support/TestHome.h"

namespace widget_parts_test {

using qv::app::CarWidgetView;
using qv::app::WidgetFamily;
using qv::design::Scheme;
using qv::design::WidgetSkin;
namespace parts = qv::app::widgetparts;

qreal contentWidth(WidgetFamily family) { return CarWidgetView::designSize(family).width() - 2 * parts::kCardInset; }

// Every empty state's caption reads whole in the narrowest card, in every
// skin: the art skin's upper-case monospaced captions are the widest.
TEST(WidgetParts, EmptyStateCaptionsFitTheSmallCard) {
    qv::test::TestHome home;
    for (const char* theme : {"light", "dark", "art", "space"}) {
        const WidgetSkin skin = WidgetSkin::resolve(theme, Scheme::Light);
        for (const auto& [signedOut, noCars] : {std::pair{true, false}, {true, true}, {false, false}}) {
            const std::string text = parts::emptyStateContent(signedOut, noCars).second;
            const auto line = parts::fitCap(text, skin, parts::kEmptyCaptionSize, contentWidth(WidgetFamily::small));
            EXPECT_FALSE(line.text.contains(QChar(0x2026))) << theme << ": " << text;
            EXPECT_LE(line.width, contentWidth(WidgetFamily::small)) << theme << ": " << text;
        }
    }
}

TEST(WidgetParts, LinesShrinkThenCut) {
    qv::test::TestHome home;
    const WidgetSkin art = WidgetSkin::resolve("art", Scheme::Light);
    const qreal size = 10;
    const auto natural = parts::fitCap("Range", art, size, 1000);
    EXPECT_EQ(natural.text, QStringLiteral("RANGE"));
    EXPECT_DOUBLE_EQ(natural.font.pointSizeF(), art.captionFont(size).pointSizeF());

    // A little too wide: shrunk, tracking too, never cut.
    const auto shrunk = parts::fitCap("Range", art, size, natural.width * 0.85);
    EXPECT_EQ(shrunk.text, QStringLiteral("RANGE"));
    EXPECT_LT(shrunk.font.pointSizeF(), natural.font.pointSizeF());
    EXPECT_LT(shrunk.font.letterSpacing(), natural.font.letterSpacing());
    EXPECT_LE(shrunk.width, natural.width * 0.85);

    // Far too wide: no smaller than 0.7 of the size, then cut with "…".
    const auto cut = parts::fitCap("A caption far too long for a small card", art, size, 60);
    EXPECT_TRUE(cut.text.endsWith(QChar(0x2026)));
    EXPECT_NEAR(cut.font.pointSizeF(), 0.7 * natural.font.pointSizeF(), 0.01);
    EXPECT_LE(cut.width, 60);
}

}  // namespace widget_parts_test
