// The cluster gauge's motion: a new value moves on its spring unless motion
// is reduced (a closed gate only holds the frames back), and frames tick only
// while a spring still moves.

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "app/design/Appearance.h"
#include "app/design/Environment.h"
#include "app/design/SystemPrefs.h"
#include "app/driving/ClusterGauge.h"
#include "app/support/EventLoop.h"

namespace qv::app::pages {
namespace {

constexpr int kGaugeTestSide = 300;

class ClusterGaugeTest : public ::testing::Test {
protected:
    void TearDown() override {
        design::SystemPrefs::instance().setReduceMotionForTesting(std::nullopt);
        design::Environment::setSceneActiveForTesting(std::nullopt);
    }
};

TEST_F(ClusterGaugeTest, ANewValueMovesOnItsSpringUnlessMotionIsReduced) {
    for (const bool reduce : {false, true}) {
        design::SystemPrefs::instance().setReduceMotionForTesting(reduce);
        ClusterGauge gauge;  // never shown: its gate is closed
        QImage image(kGaugeTestSide, kGaugeTestSide, QImage::Format_ARGB32_Premultiplied);
        QPainter painter(&image);
        const QRectF area(0, 0, kGaugeTestSide, kGaugeTestSide);
        GaugeInput input;
        input.speedMph = 60;
        gauge.setInput(input);
        gauge.paintFrame(painter, area, 10);
        input.speedMph = 100;
        gauge.setInput(input);
        gauge.paintFrame(painter, area, 10.1);
        const double needle = gauge.tracks().speed.position(10.3);
        if (reduce) {
            EXPECT_EQ(needle, 100);
        } else {
            EXPECT_GT(needle, 60);
            EXPECT_LT(needle, 100);
        }
    }
}

TEST_F(ClusterGaugeTest, FramesTickOnlyWhileASpringMoves) {
    design::SystemPrefs::instance().setReduceMotionForTesting(false);
    design::Environment::setSceneActiveForTesting(true);
    ClusterGauge gauge;
    gauge.resize(kGaugeTestSide, kGaugeTestSide);
    gauge.show();
    GaugeInput input;
    input.speedMph = 30;
    gauge.setInput(input);
    gauge.grab();
    EXPECT_FALSE(gauge.ticking());  // the first value lands at once
    input.speedMph = 70;
    gauge.setInput(input);
    gauge.grab();
    EXPECT_TRUE(gauge.ticking());
    EXPECT_TRUE(qv::test::waitUntil([&] { return !gauge.ticking(); }, 10000));
    EXPECT_NEAR(gauge.tracks().speed.position(1e9), 70, 1e-9);
}

// The needle's glow is its stroke blurred: it fades smoothly away from the
// needle and reaches well past the 7-wide stroke it is made of.
TEST_F(ClusterGaugeTest, TheNeedlesGlowFadesAwayFromTheNeedle) {
    design::SystemPrefs::instance().setReduceMotionForTesting(true);
    design::ScopedAppearance light(design::Appearance::Light);  // no face behind the needle
    ClusterGauge gauge;
    GaugeInput input;
    input.speedMph = 65;  // half the 130 mph scale: the needle stands straight up
    gauge.setInput(input);
    QImage image(kGaugeTestSide, kGaugeTestSide, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        gauge.paintFrame(painter, QRectF(0, 0, kGaugeTestSide, kGaugeTestSide), 10);
    }
    // Across the needle, 90 px above the centre: clear of the dial's other marks.
    const int centre = kGaugeTestSide / 2;
    const auto alphaAt = [&](int offset) { return qAlpha(image.pixel(centre + offset, centre - 90)); };
    std::vector<int> alphas;
    for (int offset = 4; offset <= 12; ++offset) alphas.push_back(alphaAt(offset));
    for (std::size_t i = 1; i < alphas.size(); ++i) EXPECT_LE(alphas[i], alphas[i - 1]) << "at " << 4 + i;
    EXPECT_GT(alphaAt(8), 0) << "the glow reaches past its 7-wide stroke";
    EXPECT_GT(alphaAt(5), alphaAt(7)) << "and fades on its way";
    // The pixel at +k spans k … k + 1 from the needle's axis, as the one at −(k + 1) does.
    for (int offset = 4; offset <= 9; ++offset) EXPECT_NEAR(alphaAt(-offset - 1), alphaAt(offset), 3) << offset;
}

}  // namespace
}  // namespace qv::app::pages
