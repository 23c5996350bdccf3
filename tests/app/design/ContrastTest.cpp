// Text on the design's filled controls reads: the contrast ratio of each
// pair of ink and fill, computed from the palette, is at least 4.5 in the
// "space" look, whose pale accent turned white text unreadable.

#include <gtest/gtest.h>

#include "app/design/Appearance.h"
#include "app/design/Contrast.h"
#include "app/design/Palette.h"
#include "app/design/ValueFlash.h"

namespace qv::design {
namespace {

TEST(Contrast, RatiosOfKnownPairs) {
    struct Case {
        QColor ink, ground;
        double ratio;
    } cases[] = {
        {Qt::black, Qt::white, 21.0},
        {Qt::white, Qt::white, 1.0},
        {QColor("#767676"), Qt::white, 4.54},  // the lightest grey that reads on white
        {QColor(0, 0, 0, 0), Qt::white, 1.0},  // a clear ink is the ground itself
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(contrastRatio(c.ink, c.ground), c.ratio, 0.01) << c.ink.name(QColor::HexArgb).toStdString();
        if (c.ink.alpha() == 255) {  // either way round
            EXPECT_NEAR(contrastRatio(c.ground, c.ink), c.ratio, 0.01);
        }
    }
}

TEST(Contrast, FilledControlsAndTheValueFlashReadInSpace) {
    ScopedAppearance space(Appearance::Space);
    struct Pair {
        const char* what;
        QColor ink, fill;
    };
    std::vector<Pair> pairs = {
        {"accent-filled primary button", onAccentInk(), accent()},
        {"ink-filled primary button", inverseInk(), titleInk()},
    };
    // Every step of a flash: over the cards and the page, and on an accent surface.
    for (double t : {0.0, 0.25, 0.5, 0.75, 1.0}) {
        const QColor text = ValueFlash::look(t, titleInk(), accent(), false).text;
        pairs.push_back({"value flash on a card", text, cardFill()});
        pairs.push_back({"value flash on the page", text, pageSurface()});
        pairs.push_back(
            {"value flash on the accent", ValueFlash::look(t, onAccentInk(), accent(), true).text, accent()});
    }
    for (const auto& pair : pairs)
        EXPECT_GE(contrastRatio(pair.ink, pair.fill), kReadableContrast)
            << pair.what << ": " << pair.ink.name().toStdString() << " on " << pair.fill.name().toStdString();
}

}  // namespace
}  // namespace qv::design
